// Counts, on a one-second tick of game time, how long each screen and level stays in front.
#pragma once

#include <optional>
#include <string_view>

#include "analytics/FirebaseLogEvent.h"
#include "analytics/ScreenGame.h"
#include "engine/Component.h"
#include "framework/CallbackList.h"
#include "framework/RunContext.h"

class TimeUpdate;
// What TimeUpdate keeps for the whole run, in the run context.
struct TimeUpdateRun {
    TimeUpdate* instance_ = nullptr;
};

// One per run, kept across scene loads. Screen counters are process memory; the level and
// unlock counters carry over between launches through the save at each pause.
class TimeUpdate final : public Component {
public:
    // The start-up flow's "the gameplay scene shows" event (play time starts counting there);
    // set by the assembly before the tracker wakes.
    Orin::Core::CallbackList<>* gamePlayShown = nullptr;

    static constexpr std::string_view _NAME_MENU = "menu";
    static constexpr std::string_view _NAME_SHOP = "shop";
    static constexpr std::string_view _NAME_SETTINGS = "settings";
    static constexpr std::string_view _NAME_RATE = "rate";
    static constexpr std::string_view NameWin = "win";
    static constexpr std::string_view NameHalloween = "halloween";

    ~TimeUpdate() override;

    // The instance, found among the live components when none has woken yet; null without one.
    static TimeUpdate* instance();

    ScreenGame screenGame() const { return screenGame_; }
    void SetScreenGame(ScreenGame screen) { screenGame_ = screen; }
    void OnClickViewScreen(ScreenGame screenGamePara) { screenGame_ = screenGamePara; }

    // Reports and clears the time of the screen in front (and of the menu beneath it).
    void LogEventScreenView();
    void LogEventTimePlayALevel(int level);
    void LogEventEndLevel(int level,
                          const std::optional<FirebaseLogEvent::LevelPours>& pours = std::nullopt);
    void LogEventOnClickUnlockRandomTube(int idTube);
    void LogEventOnClickUnlockRandomTheme(int idTube);

    int timeShowMenu() const { return timeShowMenu_; }
    int timeShowSettings() const { return timeShowSettings_; }
    int timeShowShop() const { return timeShowShop_; }
    int timePlayALevel() const { return timePlayALevel_; }
    int timeShowRate() const { return timeShowRate_; }
    int timeWin() const { return timeWin_; }
    int timeShowPopupHalloween() const { return timeShowPopupHalloween_; }
    int timeFromStartGameToCompleteALevel() const { return timeFromStartGameToCompleteALevel_; }
    int timePlayGameUntilUnlockTube() const { return timePlayGameUntilUnlockTube_; }
    int timePlayGameUntilUnlockTheme() const { return timePlayGameUntilUnlockTheme_; }

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    Routine Tick();
    void CountOneSecond();
    static void AddSecond(int& counter);
    static int StoredSeconds(std::string_view key);
    void Report(std::string_view name, int& counter);
    void SavePersistedCounters() const;

    static constexpr Orin::Core::RunValue<&TimeUpdateRun::instance_> instance_{};

    ScreenGame screenGame_ = ScreenGame::Splash;
    int timeShowMenu_ = 0;
    int timeShowSettings_ = 0;
    int timeShowShop_ = 0;
    int timePlayALevel_ = 0;
    int timeShowRate_ = 0;
    int timeWin_ = 0;
    int timeShowPopupHalloween_ = 0;
    int timeFromStartGameToCompleteALevel_ = 0;
    int timePlayGameUntilUnlockTube_ = 0;
    int timePlayGameUntilUnlockTheme_ = 0;
    Orin::Core::Subscription gamePlayShown_;
};
