// The persistent record of one player's progress, with the static events its changes raise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/CallbackList.h"
#include "framework/RunContext.h"

// What PlayerData keeps for the whole run, in the run context.
struct PlayerDataRun {
    Orin::Core::CallbackList<> OnLeveledUp;
    Orin::Core::CallbackList<> OnSpentCoin;
    Orin::Core::CallbackList<> OnAddedCoin;
    Orin::Core::CallbackList<> OnCoinsChanged;
    Orin::Core::CallbackList<> OnTubeSkinChanged;
    Orin::Core::CallbackList<int> OnSkinUnlocked;
    Orin::Core::CallbackList<> OnThemeChanged;
    Orin::Core::CallbackList<int> OnThemeUnlocked;
};

// Every change happens in memory; saving is the save scheduler's decision. Timestamps are local
// wall-clock ticks (DateTimeTicks). The three bool lists are indexed by level, theme or skin id,
// read as false past their end, and only grow.
class PlayerData {
public:
    static constexpr std::string_view ClassName = "PlayerData";

    // Far past any player's progress: the level stops rising here, so the display and the
    // level-indexed list stay in range.
    static constexpr std::int32_t MaxLevel = 100'000;
    static constexpr std::size_t MaxListLength = static_cast<std::size_t>(MaxLevel) + 1;
    static constexpr std::size_t MaxVersionLength = 256;
    static constexpr std::size_t MaxLanguageLength = 35;  // a BCP 47 tag, with room to spare
    // The most coins a record holds, as the designer data's amounts are bounded: earnings stop
    // here, so a record that is saved can always be read again.
    static constexpr double MaxCoins = 1e9;

    // What a record must keep to be played. The catalogue sizes come from the scene assembly
    // (this layer does not know the catalogue); 0 leaves the ids checked against 0 alone.
    struct Limits {
        std::int32_t themeCount = 0;
        std::int32_t tubeSkinCount = 0;
    };
    // Empty when the record keeps every bound, else which value breaks one: levels from 0 to
    // MaxLevel, counts not below 0, finite coins and play time not below 0, selected ids inside
    // the catalogue, lists and version texts within their lengths.
    std::optional<std::string> FindProblem(const Limits& limits) const;
    // Counters stop at the int32 limit instead of overflowing.
    static std::int32_t SaturatingAdd(std::int32_t value, std::int32_t amount);

    // Shared by all records. Unlock events carry the id.
    static constexpr Orin::Core::RunEvent<&PlayerDataRun::OnLeveledUp> OnLeveledUp{};
    static constexpr Orin::Core::RunEvent<&PlayerDataRun::OnSpentCoin> OnSpentCoin{};
    static constexpr Orin::Core::RunEvent<&PlayerDataRun::OnAddedCoin> OnAddedCoin{};
    static constexpr Orin::Core::RunEvent<&PlayerDataRun::OnCoinsChanged> OnCoinsChanged{};
    static constexpr Orin::Core::RunEvent<&PlayerDataRun::OnTubeSkinChanged> OnTubeSkinChanged{};
    static constexpr Orin::Core::RunEvent<&PlayerDataRun::OnSkinUnlocked> OnSkinUnlocked{};
    static constexpr Orin::Core::RunEvent<&PlayerDataRun::OnThemeChanged> OnThemeChanged{};
    static constexpr Orin::Core::RunEvent<&PlayerDataRun::OnThemeUnlocked> OnThemeUnlocked{};

    // Where UpdateVersions gets the application's version. By default the build's version (the
    // one in CMake's project(), which the platforms report too); a test may point it elsewhere.
    using VersionSource = std::function<std::string()>;
    static void SetApplicationVersionSource(VersionSource source);
    static std::string ApplicationVersion();

    // Reports that follow the unlock and level-up events, once every listener has run. The
    // analytics layer sits above the record, so the assembly installs them; none by default.
    struct Reports {
        std::function<void(int skinId)> skinUnlocked;
        std::function<void(int themeId)> themeUnlocked;
        std::function<void(std::int32_t level)> leveledUp;
    };
    static void SetReports(Reports reports);

    std::int32_t Level() const { return level; }
    double Coins() const { return coins; }
    std::int32_t CurrentTubeSkinId() const { return currentTubeSkinId; }
    std::int32_t CurrentThemeId() const { return currentThemeId; }

    std::int64_t LastTimeSaved() const { return lastTimeSaved; }
    void SetLastTimeSaved(std::int64_t value) { lastTimeSaved = value; }
    float TimeSpentInGame() const { return timeSpentInGame; }
    void SetTimeSpentInGame(float value) { timeSpentInGame = value; }
    std::int64_t InstallTime() const { return installTime; }
    void SetInstallTime(std::int64_t value) { installTime = value; }
    std::int32_t GameCount() const { return gameCount; }
    void SetGameCount(std::int32_t value) { gameCount = value; }
    std::int32_t GameCountThisLevel() const { return gameCountThisLevel; }
    void SetGameCountThisLevel(std::int32_t value) { gameCountThisLevel = value; }
    std::int32_t GameCountLastLevel() const { return gameCountLastLevel; }
    void SetGameCountLastLevel(std::int32_t value) { gameCountLastLevel = value; }
    const std::optional<std::string>& LastLaunchVersion() const { return lastLaunchVersion; }
    void SetLastLaunchVersion(std::optional<std::string> value) {
        lastLaunchVersion = std::move(value);
    }
    const std::optional<std::string>& CurrentVersion() const { return currentVersion; }
    void SetCurrentVersion(std::optional<std::string> value) { currentVersion = std::move(value); }
    std::int32_t LevelDifficultyChangeCount() const { return levelDifficultyChangeCount; }
    void SetLevelDifficultyChangeCount(std::int32_t value) { levelDifficultyChangeCount = value; }
    std::int32_t MaxLevelReached() const { return maxLevelReached; }
    void SetMaxLevelReached(std::int32_t value) { maxLevelReached = value; }

    int UnlockedTubeSkinCount() const;

    void UpdateVersions();
    void AddTimeSpentInGame(float seconds);
    bool TrySetNowAsInstallTime();

    // Ids are list indexes; a negative id throws std::out_of_range.
    bool IsTubeSkinUnlocked(int skinId) const;
    void UnlockTubeSkin(int skinId);
    void ChangeTubeSkin(int skinId);
    bool IsThemeUnlocked(int themeId) const;
    void UnlockTheme(int themeId);
    void ChangeTheme(int themeId);

    bool SpendCoins(double amount);
    // Adds up to MaxCoins; the balance never rises past it.
    void AddCoins(double amount);

    // A won level's reward, kept with the win until the player takes it (the win screen's next)
    // or, if the run ends first, paid at the next launch: once either way.
    double PendingReward() const { return pendingReward; }
    void AddPendingReward(double amount);
    // Pays the pending reward into the coins (AddCoins' events) and clears it; the amount paid.
    double PayPendingReward();
    // The same without the events, for the load step: the record is not in play yet, and the
    // events are shared by every record.
    double SettlePendingReward();
    // Clears the pending reward unpaid: another reward replaces it (the triple-coins video).
    void DropPendingReward() { pendingReward = 0; }

    // A drawn look stored with the coins spent for it, before the draw's flashes show it: owned
    // and selected in the record at once, without the events (the draw raises them at its end
    // through UnlockTubeSkin and ChangeTubeSkin, or the theme pair).
    void StoreTubeSkin(int skinId);
    void StoreTheme(int themeId);
    // Keeps look 0 owned and the selected looks owned (else look 0); true when it changed
    // anything. The load runs it, so a damaged cosmetic field costs no progress.
    bool RepairLooks();
    // The selection alone, without the event: for repairs of a record being loaded.
    void ChangeTubeSkinQuietly(int skinId) { currentTubeSkinId = skinId; }
    void ChangeThemeQuietly(int themeId) { currentThemeId = themeId; }

    void IncreaseGameCount();
    void LevelUp();
    void SetCurrentLevel(int levelToSet);
    void SetLevelForTest(int testLevel);
    void SetCurrentLevelToMaxLevelReached();

    // The daily puzzles: the UTC days solved (Orin::Core::CivilDate days, ascending, each once)
    // and the run of consecutive days that ends at the latest of them.
    const std::vector<std::int32_t>& DailySolvedDays() const { return dailySolvedDays; }
    bool IsDailySolved(std::int32_t day) const;
    // Marks the day solved and counts the run again; false (nothing changes) when it already
    // was, so a day is counted and paid once.
    bool SolveDaily(std::int32_t day);
    // The run as it stands on `today`: alive while its last day is today or yesterday, else 0.
    std::int32_t DailyStreak(std::int32_t today) const;
    // The stored run, whatever today is.
    std::int32_t DailyStreakStored() const { return dailyStreak; }

    bool IsCompletedLevelInHardMode(int levelIndex) const;
    void SetLevelHardModeCompleted(int levelIndex);
    void SetCurrentLevelHardModeCompleted();
    int GetNotCompletedHardModeCount() const;

    const std::string& LanguageCode() const { return language; }
    void SetLanguageCode(std::string code) { language = std::move(code); }

    // A hook for repairing a loaded record; nothing needs repair yet.
    void CorrectData() {}

    friend void to_json(nlohmann::ordered_json& j, const PlayerData& data);
    friend void from_json(const nlohmann::ordered_json& j, PlayerData& data);

    // The persisted fields, in their order in the save file; two are public because the undo
    // button changes its stock directly and nothing guards the other.
private:
    std::int32_t level = 0;
    std::int32_t maxLevelReached = -1;
    std::int32_t levelDifficultyChangeCount = 0;
    std::optional<std::vector<bool>> levelsHardModeCompleted = std::vector<bool>{};
    double coins = 0;
    std::int32_t currentTubeSkinId = 0;
    std::optional<std::vector<bool>> tubeSkinStates;
    std::int32_t currentThemeId = 0;
    std::optional<std::vector<bool>> themeStates;

public:
    std::int32_t lastLoadedlevel = 0;
    std::int32_t availableUndoCount = 0;

private:
    std::int32_t gameCount = 0;
    std::int32_t gameCountThisLevel = 0;
    std::int32_t gameCountLastLevel = 0;
    std::int64_t lastTimeSaved = -99;
    std::int64_t installTime = -1;
    float timeSpentInGame = 0;
    std::optional<std::string> lastLaunchVersion;
    std::optional<std::string> currentVersion;
    double pendingReward = 0;
    // The language the player chose in the settings ("de", "pt-BR"); empty follows the system.
    // A code the game no longer speaks is read as empty by those who use it.
    std::string language;
    // Absent in records older than the daily puzzle, which load with none solved.
    std::vector<std::int32_t> dailySolvedDays;
    std::int32_t dailyStreak = 0;
};
