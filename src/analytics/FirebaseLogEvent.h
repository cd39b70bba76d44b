// The catalogue of analytics-service events: every name, its parameters and their types.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include "framework/RunContext.h"

// What FirebaseLogEvent keeps for the whole run, in the run context.
struct FirebaseLogEventRun {
    int timesPlayALevel_ = 0;
    bool isLogEventStateBanner_ = false;
};

// Every operation is static, main-thread only and fire-and-forget: events go to the installed
// analytics clients (Plume::AnalyticsClients) and a failure never reaches the caller.
// Counters and one-shot flags behind the events live in the typed save store (KeyLogEvent).
class FirebaseLogEvent {
public:
    enum class PositionRate : std::uint8_t { GamePlay = 0, Menu = 1 };
    enum class PositionShownVideo : std::uint8_t {
        Shop = 0,
        X3Coin = 1,
        AddTube = 2,
        PopupHalloween = 3,
        Undo = 4
    };
    enum class TypeRewardVideo : std::uint8_t {
        Coin = 0,
        Tube = 1,
        Undo = 2,
        ComboThemeHalloween = 3
    };
    enum class StateLoadAds : std::uint8_t { Success = 0, Fail = 1 };
    enum class PositionShowInter : std::uint8_t { Reset = 0, AfterPopupWin = 1, OnResume = 2 };
    enum class PosUseCoin : std::uint8_t { RandomTube = 0, RandomTheme = 1 };
    enum class PosErnCoin : std::uint8_t {
        PopupWin = 0,
        WatchVideoInShopTube = 1,
        WatchVideoInShopTheme = 2
    };
    enum class TypeTheme : std::uint8_t { Common = 0, Halloween = 1 };

    // Milestone counters at or above this send no more events.
    static constexpr int NUM_LIMIT = 101;

    // Enumerations travel as the text of their names.
    static std::string_view Name(PositionRate value);
    static std::string_view Name(PositionShownVideo value);
    static std::string_view Name(TypeRewardVideo value);
    static std::string_view Name(StateLoadAds value);
    static std::string_view Name(PositionShowInter value);
    static std::string_view Name(PosUseCoin value);
    static std::string_view Name(PosErnCoin value);
    static std::string_view Name(TypeTheme value);

    // Tutorial (once per installation each).
    static void LogEventTutorialBegin();
    static void LogEventTutorialComplete();

    // Levels.
    static void LogEventALevelStart(int level);
    static void LogEventLevelPlayTime(int level);
    // A won level's pours and the fewest possible from its deal (none when not known).
    struct LevelPours {
        int pours = 0;
        std::optional<int> best;
    };
    // With pours, the event also carries "pours" and, when known, "pours_best".
    static void LogEventEndLevel(int level, int timePlay,
                                 const std::optional<LevelPours>& pours = std::nullopt);
    static void LogEventResetLevel(int level);
    // The daily puzzle: its day as YYYY-MM-DD; a start carries the streak as it stands, a
    // completion the pours, the fewest possible when known, and the streak the win made.
    static void LogEventDailyStart(std::string_view date, int streak);
    static void LogEventDailyComplete(std::string_view date, int pours, std::optional<int> best,
                                      int streak);
    static void LogEventResetTotal(int level);
    static void LogEventLevelUndo(int level);
    static void LogEventLevelUndoTotal(int level);
    // A hint shown to the player: the level and how it was paid ("coins" or "video").
    static void LogEventHintUsed(int level, std::string_view paidWith);
    static void LogEventCompleteLevel5X(int level);

    // Rating prompt.
    static void LogEventPositionShowRate(PositionRate pos, int timesShowRate);
    static void LogEventUserDontRate(PositionRate pos, int timesShowRate);
    static void LogEventUserSubmitRate(int star, int timesShowRate);

    // Ads.
    static void LogEventShowPositionVideoImpression(PositionShownVideo pos);
    static void LogEventShowPositionVideoShow(PositionShownVideo pos);
    static void LogEventShowPositionVideoReward(PositionShownVideo pos, TypeRewardVideo type);
    static void LogEventStateLoadInter(StateLoadAds state);
    static void LogEventPositionShowInter();
    static void LogEventStateBanner(StateLoadAds state);  // the first result of the run only
    static void LogEventPositionShownBanner();
    static void LogEventViewAds();
    static void LogEventViewInterPerDay();
    static void LogEventViewVideoPerDay();

    // Screens.
    static void LogEventScreenMenu();
    static void LogEventScreenSettings();
    static void LogEventScreenShop();
    static void LogEventScreenGamePlay();
    static void LogEventScreenGameWin();
    static void LogEventScreenPopupHalloween();
    static void LogEventScreenViewTime(std::string_view nameScreen, int timeViewScreen);
    static void LogEventLevelViewTime(int level, int timeViewLevel);

    // Economy.
    static void LogEventEconomySpend(PosUseCoin pos, int numCoin);
    static void LogEventSpendVirtualCurrency(int valueSpend, PosUseCoin pos);
    static void LogEventEconomyEarn(PosErnCoin pos, int numCoin);
    static void LogEventEarnVirtualCurrency(int valueEarn);

    // Installation.
    static void LogEventFirstOpen();  // once per installation

    // Settings.
    static void LogEventTurOnSound();
    static void LogEventTurOffSound();
    static void LogEventTurOnVibration();
    static void LogEventTurOffVibrate();

    // Shop.
    static void LogEventOnClickUnlockRandomTube(int idTube, int timeRandomTube, int timePlayGame,
                                                TypeTheme type);
    static void LogEventOnClickSelectTube(int idTube);
    static void LogEventOnClickUnlockRandomTheme(int idTheme, int timeRandomTheme, int timePlayGame,
                                                 TypeTheme type);
    static void LogEventOnClickSelectTheme(int idTheme);

    // Run state: levels started since the last completed one, and whether the banner reported.
    static int TimesPlayALevel() { return timesPlayALevel_; }
    static bool IsLogEventStateBanner() { return isLogEventStateBanner_; }
    // Back to the state of a fresh run (a new process starts there too).
    static void ResetRunState();

private:
    static constexpr Orin::Core::RunValue<&FirebaseLogEventRun::timesPlayALevel_>
        timesPlayALevel_{};
    static constexpr Orin::Core::RunValue<&FirebaseLogEventRun::isLogEventStateBanner_>
        isLogEventStateBanner_{};
};
