#include "persistence/PlayerData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "framework/CivilDate.h"
#include "framework/RunContext.h"
#include "persistence/DateTimeTicks.h"

namespace {

using Json = nlohmann::ordered_json;

// The project's one version (CMake's project()), as the platforms report it.
std::string BuiltVersion() {
    return WS_VERSION;
}

PlayerData::VersionSource& CurrentVersionSource() {
    struct VersionRun {
        PlayerData::VersionSource source = BuiltVersion;
    };
    return Orin::Core::RunContext::Current().Get<VersionRun>().source;
}

struct ReportsRun {
    PlayerData::Reports reports;
};

PlayerData::Reports& RunReports() {
    return Orin::Core::RunContext::Current().Get<ReportsRun>().reports;
}

std::size_t Index(int id) {
    if (id < 0) throw std::out_of_range("PlayerData: negative id " + std::to_string(id));
    return static_cast<std::size_t>(id);
}

bool ReadFlag(const std::optional<std::vector<bool>>& list, int id) {
    const std::size_t index = Index(id);
    return list && index < list->size() && (*list)[index];
}

// Creates the list when absent and grows it with false entries until it covers `id`.
void SetFlag(std::optional<std::vector<bool>>& list, int id) {
    const std::size_t index = Index(id);
    if (!list) list.emplace();
    if (list->size() <= index) list->resize(index + 1, false);
    (*list)[index] = true;
}

Json FlagsToJson(const std::optional<std::vector<bool>>& list) {
    return list ? Json(*list) : Json(nullptr);
}

// Each reader leaves the constructor's value when the member is absent and throws
// nlohmann's type_error (or out_of_range) when it holds something else.
template <typename T>
void ReadInteger(const Json& j, const char* name, T& field) {
    const auto it = j.find(name);
    if (it == j.end()) return;
    if (!it->is_number_integer()) {
        throw Json::type_error::create(
            302, std::string("PlayerData.") + name + " must be an integer, not " + it->type_name(),
            &*it);
    }
    const bool fits =
        it->is_number_unsigned()
            ? it->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())
            : it->get<std::int64_t>() >= std::numeric_limits<T>::min() &&
                  it->get<std::int64_t>() <= std::numeric_limits<T>::max();
    if (!fits) {
        throw Json::out_of_range::create(
            406, std::string("PlayerData.") + name + " is out of range: " + it->dump(), &*it);
    }
    field = it->get<T>();
}

template <typename T>
void ReadNumber(const Json& j, const char* name, T& field) {
    const auto it = j.find(name);
    if (it == j.end()) return;
    if (!it->is_number()) {
        throw Json::type_error::create(
            302, std::string("PlayerData.") + name + " must be a number, not " + it->type_name(),
            &*it);
    }
    field = it->get<T>();
}

template <typename T>
void ReadOptional(const Json& j, const char* name, std::optional<T>& field) {
    const auto it = j.find(name);
    if (it == j.end()) return;
    if (it->is_null()) {
        field.reset();
        return;
    }
    field = it->get<T>();  // throws type_error on a wrong type, element types included
}

void ReadDays(const Json& j, const char* name, std::vector<std::int32_t>& field) {
    const auto it = j.find(name);
    if (it == j.end()) return;
    if (!it->is_array())
        throw Json::type_error::create(
            302, std::string("PlayerData.") + name + " must be a list, not " + it->type_name(),
            &*it);
    std::vector<std::int32_t> days;
    days.reserve(std::min(it->size(), PlayerData::MaxListLength + 1));
    for (const Json& day : *it) {
        if (days.size() > PlayerData::MaxListLength) break;  // FindProblem reports the length
        std::int32_t value = 0;
        ReadInteger(Json::object({{name, day}}), name, value);
        days.push_back(value);
    }
    field = std::move(days);
}

std::string OutOfRange(const char* name, long long value, long long low, long long high) {
    return std::string("PlayerData.") + name + " is " + std::to_string(value) + ", not " +
           std::to_string(low) + " to " + std::to_string(high);
}

std::optional<std::string> CheckRange(const char* name, long long value, long long low,
                                      long long high) {
    if (value >= low && value <= high) return std::nullopt;
    return OutOfRange(name, value, low, high);
}

std::optional<std::string> CheckAmount(const char* name, double value) {
    if (std::isfinite(value) && value >= 0) return std::nullopt;
    return std::string("PlayerData.") + name + " is " + std::to_string(value) +
           ", not a finite amount of 0 or more";
}

std::optional<std::string> CheckCoins(const char* name, double value) {
    if (std::isfinite(value) && value >= 0 && value <= PlayerData::MaxCoins) return std::nullopt;
    return std::string("PlayerData.") + name + " is " + Json(value).dump() + ", not 0 to " +
           Json(PlayerData::MaxCoins).dump();
}

// A catalogue size of 0 is not known: then only a negative id is refused.
std::optional<std::string> CheckId(const char* name, std::int32_t id, std::int32_t count) {
    const long long high = count > 0 ? count - 1 : std::numeric_limits<std::int32_t>::max();
    return CheckRange(name, id, 0, high);
}

// Real days, ascending, each once, and no more than the list limit.
std::optional<std::string> CheckDays(const char* name, const std::vector<std::int32_t>& days) {
    if (days.size() > PlayerData::MaxListLength)
        return std::string("PlayerData.") + name + " holds " + std::to_string(days.size()) +
               " days, more than " + std::to_string(PlayerData::MaxListLength);
    for (std::size_t i = 0; i < days.size(); ++i) {
        if (auto problem = CheckRange(name, days[i], Orin::Core::CivilDate::FirstDay,
                                      Orin::Core::CivilDate::LastDay))
            return problem;
        if (i > 0 && days[i] <= days[i - 1])
            return std::string("PlayerData.") + name + " is not in ascending order at " +
                   std::to_string(i);
    }
    return std::nullopt;
}

std::optional<std::string> CheckLength(const char* name, std::size_t length, std::size_t most) {
    if (length <= most) return std::nullopt;
    return std::string("PlayerData.") + name + " holds " + std::to_string(length) +
           " entries, more than " + std::to_string(most);
}

std::size_t LengthOf(const std::optional<std::vector<bool>>& list) {
    return list ? list->size() : 0;
}
std::size_t LengthOf(const std::optional<std::string>& text) {
    return text ? text->size() : 0;
}

}  // namespace

void PlayerData::SetReports(Reports value) {
    RunReports() = std::move(value);
}

std::optional<std::string> PlayerData::FindProblem(const Limits& limits) const {
    constexpr std::int32_t Most = std::numeric_limits<std::int32_t>::max();
    const std::optional<std::string> problems[] = {
        CheckRange("level", level, 0, MaxLevel),
        CheckRange("maxLevelReached", maxLevelReached, 0, MaxLevel),
        CheckRange("levelDifficultyChangeCount", levelDifficultyChangeCount, 0, Most),
        CheckLength("levelsHardModeCompleted", LengthOf(levelsHardModeCompleted), MaxListLength),
        CheckCoins("coins", coins),
        CheckId("currentTubeSkinId", currentTubeSkinId, limits.tubeSkinCount),
        CheckLength("tubeSkinStates", LengthOf(tubeSkinStates), MaxListLength),
        CheckId("currentThemeId", currentThemeId, limits.themeCount),
        CheckLength("themeStates", LengthOf(themeStates), MaxListLength),
        CheckRange("availableUndoCount", availableUndoCount, 0, Most),
        CheckRange("gameCount", gameCount, 0, Most),
        CheckRange("gameCountThisLevel", gameCountThisLevel, 0, Most),
        CheckRange("gameCountLastLevel", gameCountLastLevel, 0, Most),
        CheckAmount("timeSpentInGame", timeSpentInGame),
        CheckLength("lastLaunchVersion", LengthOf(lastLaunchVersion), MaxVersionLength),
        CheckLength("currentVersion", LengthOf(currentVersion), MaxVersionLength),
        CheckCoins("pendingReward", pendingReward),
        CheckLength("language", language.size(), MaxLanguageLength),
        CheckDays("dailySolvedDays", dailySolvedDays),
        CheckRange("dailyStreak", dailyStreak, 0, static_cast<long long>(dailySolvedDays.size())),
    };
    for (const auto& problem : problems)
        if (problem) return problem;
    return std::nullopt;
}

std::int32_t PlayerData::SaturatingAdd(std::int32_t value, std::int32_t amount) {
    const std::int64_t sum = static_cast<std::int64_t>(value) + amount;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

void PlayerData::SetApplicationVersionSource(VersionSource source) {
    CurrentVersionSource() = source ? std::move(source) : VersionSource(BuiltVersion);
}

std::string PlayerData::ApplicationVersion() {
    return CurrentVersionSource()();
}

int PlayerData::UnlockedTubeSkinCount() const {
    if (!tubeSkinStates) return 0;
    return static_cast<int>(std::count(tubeSkinStates->begin(), tubeSkinStates->end(), true));
}

void PlayerData::UpdateVersions() {
    lastLaunchVersion = currentVersion;
    currentVersion = ApplicationVersion();
}

void PlayerData::AddTimeSpentInGame(float seconds) {
    timeSpentInGame += seconds;
}

bool PlayerData::TrySetNowAsInstallTime() {
    if (installTime >= 0) return false;
    installTime = DateTimeTicks::Now();
    return true;
}

bool PlayerData::IsTubeSkinUnlocked(int skinId) const {
    return ReadFlag(tubeSkinStates, skinId);
}

void PlayerData::UnlockTubeSkin(int skinId) {
    SetFlag(tubeSkinStates, skinId);
    OnSkinUnlocked.Invoke(skinId);
    if (RunReports().skinUnlocked) RunReports().skinUnlocked(skinId);
}

void PlayerData::ChangeTubeSkin(int skinId) {
    currentTubeSkinId = skinId;
    OnTubeSkinChanged.Invoke();
}

bool PlayerData::IsThemeUnlocked(int themeId) const {
    const std::size_t index = Index(themeId);
    if (!themeStates || index >= themeStates->size()) return false;
    if (themeId == 1) return true;  // theme 1 counts as owned once the list reaches it
    return (*themeStates)[index];
}

void PlayerData::UnlockTheme(int themeId) {
    SetFlag(themeStates, themeId);
    OnThemeUnlocked.Invoke(themeId);
    if (RunReports().themeUnlocked) RunReports().themeUnlocked(themeId);
}

void PlayerData::ChangeTheme(int themeId) {
    currentThemeId = themeId;
    OnThemeChanged.Invoke();
}

bool PlayerData::SpendCoins(double amount) {
    if (coins < amount) return false;
    coins -= amount;
    OnSpentCoin.Invoke();
    OnCoinsChanged.Invoke();
    return true;
}

void PlayerData::AddCoins(double amount) {
    coins = std::clamp(coins + amount, 0.0, MaxCoins);
    OnAddedCoin.Invoke();
    OnCoinsChanged.Invoke();
}

void PlayerData::AddPendingReward(double amount) {
    pendingReward = std::clamp(pendingReward + amount, 0.0, MaxCoins);
}

double PlayerData::PayPendingReward() {
    const double paid = std::exchange(pendingReward, 0.0);
    if (paid > 0) AddCoins(paid);
    return paid;
}

double PlayerData::SettlePendingReward() {
    const double paid = std::exchange(pendingReward, 0.0);
    coins = std::clamp(coins + paid, 0.0, MaxCoins);
    return paid;
}

void PlayerData::StoreTubeSkin(int skinId) {
    SetFlag(tubeSkinStates, skinId);
    currentTubeSkinId = skinId;
}

void PlayerData::StoreTheme(int themeId) {
    SetFlag(themeStates, themeId);
    currentThemeId = themeId;
}

bool PlayerData::RepairLooks() {
    const bool skinOwned = ReadFlag(tubeSkinStates, 0);
    const bool themeOwned = ReadFlag(themeStates, 0);
    if (!skinOwned) SetFlag(tubeSkinStates, 0);
    if (!themeOwned) SetFlag(themeStates, 0);
    bool changed = !skinOwned || !themeOwned;
    if (currentTubeSkinId < 0 || !IsTubeSkinUnlocked(currentTubeSkinId)) {
        currentTubeSkinId = 0;
        changed = true;
    }
    if (currentThemeId < 0 || !IsThemeUnlocked(currentThemeId)) {
        currentThemeId = 0;
        changed = true;
    }
    return changed;
}

void PlayerData::IncreaseGameCount() {
    gameCount = SaturatingAdd(gameCount, 1);
    gameCountThisLevel = SaturatingAdd(gameCountThisLevel, 1);
}

void PlayerData::LevelUp() {
    if (level < MaxLevel) ++level;  // stops where a loaded record would be refused
    maxLevelReached = std::max(maxLevelReached, level);
    gameCountLastLevel = gameCountThisLevel;
    gameCountThisLevel = 0;
    OnLeveledUp.Invoke();
    if (RunReports().leveledUp) RunReports().leveledUp(level);
}

void PlayerData::SetCurrentLevel(int levelToSet) {
    maxLevelReached = std::max(maxLevelReached, level);
    if (levelToSet <= maxLevelReached) level = levelToSet;
}

void PlayerData::SetLevelForTest(int testLevel) {
    maxLevelReached = std::max(maxLevelReached, level);
    if (testLevel < maxLevelReached) level = testLevel;
}

void PlayerData::SetCurrentLevelToMaxLevelReached() {
    SetCurrentLevel(maxLevelReached);
}

bool PlayerData::IsDailySolved(std::int32_t day) const {
    return std::binary_search(dailySolvedDays.begin(), dailySolvedDays.end(), day);
}

bool PlayerData::SolveDaily(std::int32_t day) {
    const auto at = std::lower_bound(dailySolvedDays.begin(), dailySolvedDays.end(), day);
    if (at != dailySolvedDays.end() && *at == day) return false;
    dailySolvedDays.insert(at, day);
    // Counted from the days themselves, so a day solved late (a tester's past day) that closes a
    // gap joins the runs, and nothing is counted twice.
    std::int32_t run = 1;
    for (std::size_t i = dailySolvedDays.size() - 1; i > 0; --i) {
        if (dailySolvedDays[i - 1] != dailySolvedDays[i] - 1) break;
        ++run;
    }
    dailyStreak = run;
    return true;
}

std::int32_t PlayerData::DailyStreak(std::int32_t today) const {
    if (dailySolvedDays.empty()) return 0;
    const std::int32_t last = dailySolvedDays.back();
    return last == today || last == today - 1 ? dailyStreak : 0;
}

bool PlayerData::IsCompletedLevelInHardMode(int levelIndex) const {
    return ReadFlag(levelsHardModeCompleted, levelIndex);
}

void PlayerData::SetLevelHardModeCompleted(int levelIndex) {
    SetFlag(levelsHardModeCompleted, levelIndex);
}

void PlayerData::SetCurrentLevelHardModeCompleted() {
    SetLevelHardModeCompleted(level);
}

int PlayerData::GetNotCompletedHardModeCount() const {
    int count = 0;
    for (int i = 0; i <= maxLevelReached; ++i) {
        if (!IsCompletedLevelInHardMode(i)) ++count;
    }
    return count;
}

void to_json(nlohmann::ordered_json& j, const PlayerData& data) {
    j = Json::object();
    j["level"] = data.level;
    j["maxLevelReached"] = data.maxLevelReached;
    j["levelDifficultyChangeCount"] = data.levelDifficultyChangeCount;
    j["levelsHardModeCompleted"] = FlagsToJson(data.levelsHardModeCompleted);
    j["coins"] = data.coins;
    j["currentTubeSkinId"] = data.currentTubeSkinId;
    j["tubeSkinStates"] = FlagsToJson(data.tubeSkinStates);
    j["currentThemeId"] = data.currentThemeId;
    j["themeStates"] = FlagsToJson(data.themeStates);
    j["lastLoadedlevel"] = data.lastLoadedlevel;
    j["availableUndoCount"] = data.availableUndoCount;
    j["gameCount"] = data.gameCount;
    j["gameCountThisLevel"] = data.gameCountThisLevel;
    j["gameCountLastLevel"] = data.gameCountLastLevel;
    j["lastTimeSaved"] = data.lastTimeSaved;
    j["installTime"] = data.installTime;
    j["timeSpentInGame"] = data.timeSpentInGame;
    j["lastLaunchVersion"] = data.lastLaunchVersion ? Json(*data.lastLaunchVersion) : Json(nullptr);
    j["currentVersion"] = data.currentVersion ? Json(*data.currentVersion) : Json(nullptr);
    j["pendingReward"] = data.pendingReward;
    j["language"] = data.language;
    j["dailySolvedDays"] = data.dailySolvedDays;
    j["dailyStreak"] = data.dailyStreak;
}

void from_json(const nlohmann::ordered_json& j, PlayerData& data) {
    if (!j.is_object()) {
        throw Json::type_error::create(
            302, std::string("PlayerData must be an object, not ") + j.type_name(), &j);
    }
    ReadInteger(j, "level", data.level);
    ReadInteger(j, "maxLevelReached", data.maxLevelReached);
    ReadInteger(j, "levelDifficultyChangeCount", data.levelDifficultyChangeCount);
    ReadOptional(j, "levelsHardModeCompleted", data.levelsHardModeCompleted);
    ReadNumber(j, "coins", data.coins);
    ReadInteger(j, "currentTubeSkinId", data.currentTubeSkinId);
    ReadOptional(j, "tubeSkinStates", data.tubeSkinStates);
    ReadInteger(j, "currentThemeId", data.currentThemeId);
    ReadOptional(j, "themeStates", data.themeStates);
    ReadInteger(j, "lastLoadedlevel", data.lastLoadedlevel);
    ReadInteger(j, "availableUndoCount", data.availableUndoCount);
    ReadInteger(j, "gameCount", data.gameCount);
    ReadInteger(j, "gameCountThisLevel", data.gameCountThisLevel);
    ReadInteger(j, "gameCountLastLevel", data.gameCountLastLevel);
    ReadInteger(j, "lastTimeSaved", data.lastTimeSaved);
    ReadInteger(j, "installTime", data.installTime);
    ReadNumber(j, "timeSpentInGame", data.timeSpentInGame);
    ReadOptional(j, "lastLaunchVersion", data.lastLaunchVersion);
    ReadOptional(j, "currentVersion", data.currentVersion);
    ReadNumber(j, "pendingReward", data.pendingReward);
    if (const auto it = j.find("language"); it != j.end()) data.language = it->get<std::string>();
    ReadDays(j, "dailySolvedDays", data.dailySolvedDays);
    ReadInteger(j, "dailyStreak", data.dailyStreak);
}
