// The player record's operations: field changes, events and the reports that follow them, in order.
#include "persistence/PlayerData.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "persistence/DateTimeTicks.h"

namespace {

using Json = nlohmann::ordered_json;
using Orin::Core::Subscription;

// The events, the report hooks and the version source are static on PlayerData, so the fixture
// installs its own before each test and takes them out afterwards. Events and reports write into
// the same list, which lets a test compare their order across both channels.
class PlayerDataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // UpdateVersions takes the running version from this source. A fixed 2.0.0 gives the
        // version cases a known result.
        PlayerData::SetApplicationVersionSource([] { return std::string("2.0.0"); });
        // The returned callback captures the fixture and the bare name pointer. The names passed
        // in are string literals, so the pointer stays valid, but no callback may run after the
        // fixture is gone.
        const auto log = [this](const char* name) {
            return [this, name] { calls.emplace_back(name); };
        };
        // Appends the id to the name, so a call with id 5 is logged as "OnThemeUnlocked 5" and a
        // wrong id fails the comparison just as a wrong order does.
        const auto logId = [this](const char* name) {
            return [this, name](int id) {
                calls.push_back(name + std::string(" ") + std::to_string(id));
            };
        };
        // The returned token keeps the subscription alive and dropping it ends the subscription,
        // so each one has to be stored for the length of the test.
        tokens.push_back(PlayerData::OnLeveledUp.Subscribe(log("OnLeveledUp")));
        tokens.push_back(PlayerData::OnSpentCoin.Subscribe(log("OnSpentCoin")));
        tokens.push_back(PlayerData::OnAddedCoin.Subscribe(log("OnAddedCoin")));
        tokens.push_back(PlayerData::OnCoinsChanged.Subscribe(log("OnCoinsChanged")));
        tokens.push_back(PlayerData::OnTubeSkinChanged.Subscribe(log("OnTubeSkinChanged")));
        tokens.push_back(PlayerData::OnSkinUnlocked.Subscribe(logId("OnSkinUnlocked")));
        tokens.push_back(PlayerData::OnThemeChanged.Subscribe(log("OnThemeChanged")));
        tokens.push_back(PlayerData::OnThemeUnlocked.Subscribe(logId("OnThemeUnlocked")));
        // Reports are plain callbacks without tokens. They share the event log but are switched
        // off separately, by setting an empty set of reports.
        PlayerData::SetReports({.skinUnlocked = logId("report skin"),
                                .themeUnlocked = logId("report theme"),
                                .leveledUp = logId("report level")});
    }
    // The report callbacks point into this fixture and sit in static state that outlives it. Left
    // in place, the next operation on a record outside the fixture would call into a destroyed
    // object.
    void TearDown() override {
        PlayerData::SetReports({});
        PlayerData::SetApplicationVersionSource({});
    }

    // Fields missing from the text keep their defaults, and nothing checks bounds here. That is
    // how the tests build records with values that FindProblem has to refuse.
    static PlayerData Record(const char* fields) { return Json::parse(fields).get<PlayerData>(); }

    // What was announced, in order of arrival. An empty list at the end means the operation was
    // silent.
    std::vector<std::string> calls;
    // Declared after calls so that it is destroyed first: the subscriptions end before the list
    // they write to disappears.
    std::vector<Subscription> tokens;
};

struct OperationCase {
    // Also becomes the last part of the test's name, so it must be unique within its suite and
    // made of letters and digits.
    const char* name;
    const char* before;  // fields over the constructor defaults
    // One signature for operations with and without a result: a bool converts to the optional by
    // itself, and void operations go through Do.
    std::function<std::optional<bool>(PlayerData&)> act;
    // An empty optional stands for an operation that returns nothing, which differs from one that
    // returns false.
    std::optional<bool> returns;
    // Fields left out of this text are not compared, so a case must list each field whose value it
    // means to protect, unchanged ones included.
    const char* after;  // fields that must hold afterwards
    // Compared as a whole, so an extra, missing or swapped call fails. An empty list demands
    // silence.
    std::vector<std::string> calls;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failure would print the raw bytes of the case.
void PrintTo(const OperationCase& c, std::ostream* os) {
    *os << c.name;
}

// Joins the logging fixture with the table parameter, so each case starts with an empty log and
// fresh subscriptions.
class PlayerDataOperationTest : public PlayerDataFixture,
                                public ::testing::WithParamInterface<OperationCase> {};

TEST_P(PlayerDataOperationTest, ChangesFieldsAndAnnouncesInOrder) {
    const OperationCase& c = GetParam();
    PlayerData data = Record(c.before);
    // The operation changes data in place and runs before the record is turned into JSON below.
    // Moving the conversion up would compare the old state.
    EXPECT_EQ(c.act(data), c.returns);
    // The result is read through the record's own serialisation, so the cases use the saved field
    // names and also cover the writing of those fields.
    const Json fields = data;
    const Json after = Json::parse(c.after);
    for (const auto& [field, expected] : after.items()) {
        // Numbers compare by value, so 29 and 29.0 are equal. A field name that the record does
        // not write makes at() throw, which fails the case instead of skipping the field.
        EXPECT_EQ(fields.at(field), expected) << field;
    }
    EXPECT_EQ(calls, c.calls);
}

// Adapts a void operation to the table's signature. The action is captured by copy because the
// wrapper lives on in the case table after this call returns.
std::function<std::optional<bool>(PlayerData&)> Do(std::function<void(PlayerData&)> action) {
    return [action](PlayerData& data) -> std::optional<bool> {
        action(data);
        return std::nullopt;
    };
}

// The milestone reports are the analytics side's business (tested there); here the level goes out.
const std::vector<std::string> LevelUpTo(int level, std::optional<std::string>) {
    // The event comes first, then the report with the level reached: LevelUpTo(5, ...) expects
    // "OnLeveledUp" followed by "report level 5".
    return {"OnLeveledUp", "report level " + std::to_string(level)};
}

// Spending is all or nothing: 30 from a balance of 29 returns false, changes nothing and stays
// silent, while 30 from 30 succeeds and leaves 0. The specific event precedes the general
// OnCoinsChanged. Adding -50 to 30 would give -20, so the balance stops at 0, yet both events
// still go out.
INSTANTIATE_TEST_SUITE_P(
    Coins, PlayerDataOperationTest,
    ::testing::Values(OperationCase{"SpendMoreThanTheBalance",
                                    R"({"coins": 29})",
                                    [](PlayerData& d) { return d.SpendCoins(30); },
                                    false,
                                    R"({"coins": 29.0})",
                                    {}},
                      OperationCase{"SpendTheWholeBalance",
                                    R"({"coins": 30})",
                                    [](PlayerData& d) { return d.SpendCoins(30); },
                                    true,
                                    R"({"coins": 0.0})",
                                    {"OnSpentCoin", "OnCoinsChanged"}},
                      OperationCase{"Add",
                                    R"({"coins": 30})",
                                    Do([](PlayerData& d) { d.AddCoins(100); }),
                                    std::nullopt,
                                    R"({"coins": 130.0})",
                                    {"OnAddedCoin", "OnCoinsChanged"}},
                      // The balance stays inside the bounds a saved record must keep.
                      OperationCase{"AddANegativeAmount",
                                    R"({"coins": 30})",
                                    Do([](PlayerData& d) { d.AddCoins(-50); }),
                                    std::nullopt,
                                    R"({"coins": 0.0})",
                                    {"OnAddedCoin", "OnCoinsChanged"}}),
    [](const auto& param) { return std::string(param.param.name); });

// Unlocking grows the list up to the id and fills the gap with false: theme 5 on an absent list
// gives six entries with just the last one true. Unlocking again announces and reports again, so
// listeners must cope with repeats. Changing the theme or skin checks neither ownership nor
// whether the id differs, and it raises an event without a report.
INSTANTIATE_TEST_SUITE_P(
    Cosmetics, PlayerDataOperationTest,
    ::testing::Values(OperationCase{"UnlockThemeOnAnAbsentList",
                                    R"({"themeStates": null})",
                                    Do([](PlayerData& d) { d.UnlockTheme(5); }),
                                    std::nullopt,
                                    R"({"themeStates": [false, false, false, false, false, true]})",
                                    {"OnThemeUnlocked 5", "report theme 5"}},
                      OperationCase{"UnlockAnUnlockedThemeAgain",
                                    R"({"themeStates": [true, false]})",
                                    Do([](PlayerData& d) { d.UnlockTheme(0); }),
                                    std::nullopt,
                                    R"({"themeStates": [true, false]})",
                                    {"OnThemeUnlocked 0", "report theme 0"}},
                      OperationCase{"UnlockSkinGrowsTheList",
                                    R"({"tubeSkinStates": [true]})",
                                    Do([](PlayerData& d) { d.UnlockTubeSkin(2); }),
                                    std::nullopt,
                                    R"({"tubeSkinStates": [true, false, true]})",
                                    {"OnSkinUnlocked 2", "report skin 2"}},
                      OperationCase{"UnlockSkinInsideTheList",
                                    R"({"tubeSkinStates": [true, false, false]})",
                                    Do([](PlayerData& d) { d.UnlockTubeSkin(1); }),
                                    std::nullopt,
                                    R"({"tubeSkinStates": [true, true, false]})",
                                    {"OnSkinUnlocked 1", "report skin 1"}},
                      OperationCase{"ChangeThemeWithoutOwningIt",
                                    R"({"themeStates": null})",
                                    Do([](PlayerData& d) { d.ChangeTheme(3); }),
                                    std::nullopt,
                                    R"({"currentThemeId": 3, "themeStates": null})",
                                    {"OnThemeChanged"}},
                      OperationCase{"ChangeTubeSkinToTheSameId",
                                    R"({"currentTubeSkinId": 4})",
                                    Do([](PlayerData& d) { d.ChangeTubeSkin(4); }),
                                    std::nullopt,
                                    R"({"currentTubeSkinId": 4})",
                                    {"OnTubeSkinChanged"}}),
    [](const auto& param) { return std::string(param.param.name); });

// LevelUp moves gameCountThisLevel into gameCountLastLevel and restarts it at 0, and raises the
// maximum only when the new level passes it: from 5 to 6 a maximum of 9 stays. SetCurrentLevel
// ignores 12 when the maximum is 10, but first lifts a maximum that lags behind the current level,
// so level 6 with maximum -1 ends as 6 and 6. SetLevelForTest is stricter and refuses the maximum
// itself: 10 is ignored, 9 is taken. The setters announce nothing, while LevelUp announces even at
// the bound.
INSTANTIATE_TEST_SUITE_P(
    Levels, PlayerDataOperationTest,
    ::testing::Values(
        OperationCase{"LevelUpTo5",
                      R"({"level": 4, "maxLevelReached": 4, "gameCountThisLevel": 3})",
                      Do([](PlayerData& d) { d.LevelUp(); }), std::nullopt,
                      R"({"level": 5, "maxLevelReached": 5, "gameCountLastLevel": 3,
                          "gameCountThisLevel": 0})",
                      LevelUpTo(5, "complete_level_5x")},
        OperationCase{"LevelUpTo6KeepsAHigherMax", R"({"level": 5, "maxLevelReached": 9})",
                      Do([](PlayerData& d) { d.LevelUp(); }), std::nullopt,
                      R"({"level": 6, "maxLevelReached": 9})", LevelUpTo(6, std::nullopt)},
        OperationCase{"LevelUpTo10", R"({"level": 9, "maxLevelReached": 9})",
                      Do([](PlayerData& d) { d.LevelUp(); }), std::nullopt, R"({"level": 10})",
                      LevelUpTo(10, "complete_level_10x")},
        OperationCase{"LevelUpTo15", R"({"level": 14, "maxLevelReached": 14})",
                      Do([](PlayerData& d) { d.LevelUp(); }), std::nullopt, R"({"level": 15})",
                      LevelUpTo(15, "complete_level_15x")},
        OperationCase{"LevelUpTo20", R"({"level": 19, "maxLevelReached": 19})",
                      Do([](PlayerData& d) { d.LevelUp(); }), std::nullopt, R"({"level": 20})",
                      LevelUpTo(20, "complete_level_20x")},
        OperationCase{"LevelUpTo25", R"({"level": 24, "maxLevelReached": 24})",
                      Do([](PlayerData& d) { d.LevelUp(); }), std::nullopt, R"({"level": 25})",
                      LevelUpTo(25, std::nullopt)},
        OperationCase{"SetCurrentLevelAboveTheMax",
                      R"({"level": 3, "maxLevelReached": 10})",
                      Do([](PlayerData& d) { d.SetCurrentLevel(12); }),
                      std::nullopt,
                      R"({"level": 3, "maxLevelReached": 10})",
                      {}},
        OperationCase{"SetCurrentLevelBelowTheMax",
                      R"({"level": 3, "maxLevelReached": 10})",
                      Do([](PlayerData& d) { d.SetCurrentLevel(7); }),
                      std::nullopt,
                      R"({"level": 7})",
                      {}},
        OperationCase{"SetCurrentLevelToTheMax",
                      R"({"level": 3, "maxLevelReached": 10})",
                      Do([](PlayerData& d) { d.SetCurrentLevelToMaxLevelReached(); }),
                      std::nullopt,
                      R"({"level": 10})",
                      {}},
        OperationCase{"SetCurrentLevelRaisesAStaleMaxFirst",
                      R"({"level": 6, "maxLevelReached": -1})",
                      Do([](PlayerData& d) { d.SetCurrentLevel(6); }),
                      std::nullopt,
                      R"({"level": 6, "maxLevelReached": 6})",
                      {}},
        OperationCase{"SetLevelForTestAtTheMax",
                      R"({"level": 3, "maxLevelReached": 10})",
                      Do([](PlayerData& d) { d.SetLevelForTest(10); }),
                      std::nullopt,
                      R"({"level": 3})",
                      {}},
        OperationCase{"SetLevelForTestBelowTheMax",
                      R"({"level": 3, "maxLevelReached": 10})",
                      Do([](PlayerData& d) { d.SetLevelForTest(9); }),
                      std::nullopt,
                      R"({"level": 9})",
                      {}},
        OperationCase{"IncreaseGameCount",
                      R"({"gameCount": 7, "gameCountThisLevel": 2})",
                      Do([](PlayerData& d) { d.IncreaseGameCount(); }),
                      std::nullopt,
                      R"({"gameCount": 8, "gameCountThisLevel": 3, "gameCountLastLevel": 0})",
                      {}},
        // Counters stop at the int32 limit instead of overflowing, the level at its bound.
        OperationCase{"IncreaseGameCountAtTheInt32Limit",
                      R"({"gameCount": 2147483647, "gameCountThisLevel": 2147483646})",
                      Do([](PlayerData& d) { d.IncreaseGameCount(); }),
                      std::nullopt,
                      R"({"gameCount": 2147483647, "gameCountThisLevel": 2147483647})",
                      {}},
        OperationCase{"LevelUpAtTheBound",
                      R"({"level": 100000, "maxLevelReached": 100000,
                          "gameCountThisLevel": 2147483647})",
                      Do([](PlayerData& d) { d.LevelUp(); }), std::nullopt,
                      R"({"level": 100000, "maxLevelReached": 100000,
                          "gameCountLastLevel": 2147483647, "gameCountThisLevel": 0})",
                      LevelUpTo(100000, std::nullopt)},
        OperationCase{"HardModeCompletedAtTheCurrentLevel",
                      R"({"level": 2, "levelsHardModeCompleted": null})",
                      Do([](PlayerData& d) { d.SetCurrentLevelHardModeCompleted(); }),
                      std::nullopt,
                      R"({"levelsHardModeCompleted": [false, false, true]})",
                      {}}),
    [](const auto& param) { return std::string(param.param.name); });

// UpdateVersions has to copy currentVersion into lastLaunchVersion before it overwrites it; on a
// first launch there is nothing to copy, so null is kept. An installTime of 0 counts as already
// set, so the test for a first install is whether a value is present and not whether it is zero.
// None of these operations raises an event or a report.
INSTANTIATE_TEST_SUITE_P(
    Counters, PlayerDataOperationTest,
    ::testing::Values(OperationCase{"UpdateVersionsShiftsTheCurrentOne",
                                    R"({"currentVersion": "1.9.0"})",
                                    Do([](PlayerData& d) { d.UpdateVersions(); }),
                                    std::nullopt,
                                    R"({"lastLaunchVersion": "1.9.0", "currentVersion": "2.0.0"})",
                                    {}},
                      OperationCase{"UpdateVersionsOnTheFirstLaunch",
                                    R"({})",
                                    Do([](PlayerData& d) { d.UpdateVersions(); }),
                                    std::nullopt,
                                    R"({"lastLaunchVersion": null, "currentVersion": "2.0.0"})",
                                    {}},
                      OperationCase{"AddTimeSpentInGame",
                                    R"({"timeSpentInGame": 10.5})",
                                    Do([](PlayerData& d) { d.AddTimeSpentInGame(300); }),
                                    std::nullopt,
                                    R"({"timeSpentInGame": 310.5})",
                                    {}},
                      OperationCase{"InstallTimeIsKeptOnceSet",
                                    R"({"installTime": 0})",
                                    [](PlayerData& d) { return d.TrySetNowAsInstallTime(); },
                                    false,
                                    R"({"installTime": 0})",
                                    {}}),
    [](const auto& param) { return std::string(param.param.name); });

// The stamp comes from the real clock, so the test brackets it between two readings instead of
// expecting an exact value.
TEST_F(PlayerDataFixture, InstallTimeIsSetToNowOnlyOnce) {
    PlayerData data;
    const std::int64_t before = DateTimeTicks::Now();
    EXPECT_TRUE(data.TrySetNowAsInstallTime());
    const std::int64_t stamped = data.InstallTime();
    // Both bounds are inclusive because the clock may not advance between two calls.
    EXPECT_GE(stamped, before);
    EXPECT_LE(stamped, DateTimeTicks::Now());
    // The second attempt must return false and also leave the first stamp alone. The return value
    // by itself would not show that.
    EXPECT_FALSE(data.TrySetNowAsInstallTime());
    EXPECT_EQ(data.InstallTime(), stamped);
}

// Reads of the three lists.
struct QueryCase {
    const char* name;
    const char* record;
    // Returns int so that yes-or-no questions and counts fit one table.
    std::function<int(const PlayerData&)> query;
    // For the yes-or-no queries 1 means true and 0 means false.
    int expected;
};
void PrintTo(const QueryCase& c, std::ostream* os) {
    *os << c.name;
}

// Uses the same fixture although queries raise no events, because Record is a protected helper of
// it.
class PlayerDataQueryTest : public PlayerDataFixture,
                            public ::testing::WithParamInterface<QueryCase> {};

TEST_P(PlayerDataQueryTest, AnswersFromTheLists) {
    const QueryCase& c = GetParam();
    // The record is a temporary that lives until the full expression ends. The query returns a
    // plain int, so nothing refers to the record afterwards.
    EXPECT_EQ(c.query(Record(c.record)), c.expected);
}

// Captures the id by value, since the lambda is stored in the case table long after this function
// returns. The cast turns the bool into the table's 0 or 1.
auto ThemeUnlocked(int id) {
    return [id](const PlayerData& d) { return static_cast<int>(d.IsThemeUnlocked(id)); };
}
auto SkinUnlocked(int id) {
    return [id](const PlayerData& d) { return static_cast<int>(d.IsTubeSkinUnlocked(id)); };
}
// The level is the index into levelsHardModeCompleted and counts from 0, so HardModeCompleted(1)
// reads the second entry.
auto HardModeCompleted(int level) {
    return [level](const PlayerData& d) {
        return static_cast<int>(d.IsCompletedLevelInHardMode(level));
    };
}
int NotCompletedHardMode(const PlayerData& d) {
    return d.GetNotCompletedHardModeCount();
}
int UnlockedSkins(const PlayerData& d) {
    return d.UnlockedTubeSkinCount();
}

// Theme 1 is the odd one out: it counts as unlocked once the list has two entries, whatever the
// second holds, so [true, false] answers 1 and [true] answers 0. The other ids read their own
// entry, and an absent list or an index past the end answers 0. The hard-mode count covers levels
// 0 up to the maximum: with maximum 4 there are five, two of them are true, so 3 remain, and the
// true entry at index 6 lies beyond the range.
INSTANTIATE_TEST_SUITE_P(
    Lists, PlayerDataQueryTest,
    ::testing::Values(
        QueryCase{"Theme1WithTwoEntriesEvenIfFalse", R"({"themeStates": [true, false]})",
                  ThemeUnlocked(1), 1},
        QueryCase{"Theme1WithOneEntry", R"({"themeStates": [true]})", ThemeUnlocked(1), 0},
        QueryCase{"Theme1WhileAbsent", R"({"themeStates": null})", ThemeUnlocked(1), 0},
        QueryCase{"Theme0False", R"({"themeStates": [false, false]})", ThemeUnlocked(0), 0},
        QueryCase{"Theme2True", R"({"themeStates": [false, false, true]})", ThemeUnlocked(2), 1},
        QueryCase{"Skin7OfSevenEntries",
                  R"({"tubeSkinStates": [true, true, true, true, true, true, true]})",
                  SkinUnlocked(7), 0},
        QueryCase{"Skin6OfSevenEntries",
                  R"({"tubeSkinStates": [true, true, true, true, true, true, true]})",
                  SkinUnlocked(6), 1},
        QueryCase{"Skin1False", R"({"tubeSkinStates": [true, false]})", SkinUnlocked(1), 0},
        QueryCase{"SkinWhileAbsent", R"({"tubeSkinStates": null})", SkinUnlocked(0), 0},
        QueryCase{"HardModeWhileAbsent", R"({"levelsHardModeCompleted": null})",
                  HardModeCompleted(0), 0},
        QueryCase{"HardModeEntry", R"({"levelsHardModeCompleted": [false, true]})",
                  HardModeCompleted(1), 1},
        QueryCase{"NotCompletedWithNoLevelReached", R"({"maxLevelReached": -1})",
                  NotCompletedHardMode, 0},
        QueryCase{"NotCompletedWithNoneInHardMode", R"({"maxLevelReached": 4})",
                  NotCompletedHardMode, 5},
        QueryCase{
            "NotCompletedCountsUpToTheMaxOnly",
            R"({"maxLevelReached": 4, "levelsHardModeCompleted": [true, false, true, false, false, false, true]})",
            NotCompletedHardMode, 3},
        QueryCase{"UnlockedSkinsWhileAbsent", R"({"tubeSkinStates": null})", UnlockedSkins, 0},
        QueryCase{"UnlockedSkinsCountsTrueEntries", R"({"tubeSkinStates": [true, false, true]})",
                  UnlockedSkins, 2}),
    [](const auto& param) { return std::string(param.param.name); });

// The bounds a saved record must keep, each value just inside and just outside; the catalogue
// sizes come from the caller.
TEST_F(PlayerDataFixture, FindProblemNamesTheFirstValueOutOfItsBounds) {
    // Sizes, not highest ids: with 16 themes and 12 skins the last valid ids are 15 and 11.
    const PlayerData::Limits limits{16, 12};
    const std::int32_t top = PlayerData::MaxLevel;
    struct Case {
        const char* fields;
        const char* problem;  // nullptr: the record is fine
    };
    // Nearly every case sets maxLevelReached, because its default is itself out of bounds, as the
    // empty record shows, and would be reported in place of the value under test. The solved days
    // must be strictly ascending, so both a step back and a repeat are refused, and the streak may
    // not exceed the number of listed days: one day with a streak of 2 fails.
    const Case cases[] = {
        {R"({"maxLevelReached": 0})", nullptr},
        {R"({"level": 100000, "maxLevelReached": 100000, "currentThemeId": 15,
             "currentTubeSkinId": 11, "gameCount": 2147483647, "availableUndoCount": 2147483647,
             "coins": 1e9, "pendingReward": 1e9, "timeSpentInGame": 0})",
         nullptr},
        {R"({"maxLevelReached": 0, "coins": 1000000001})", "coins"},
        {R"({"maxLevelReached": 0, "coins": 1e300})", "coins"},
        {R"({"maxLevelReached": 0, "pendingReward": -100})", "pendingReward"},
        {R"({})", "maxLevelReached"},
        {R"({"level": -1, "maxLevelReached": 0})", "level"},
        {R"({"level": 100001, "maxLevelReached": 0})", "level"},
        {R"({"maxLevelReached": 100001})", "maxLevelReached"},
        {R"({"maxLevelReached": 0, "currentThemeId": 16})", "currentThemeId"},
        {R"({"maxLevelReached": 0, "currentTubeSkinId": 12})", "currentTubeSkinId"},
        {R"({"maxLevelReached": 0, "currentTubeSkinId": -1})", "currentTubeSkinId"},
        {R"({"maxLevelReached": 0, "coins": -0.5})", "coins"},
        {R"({"maxLevelReached": 0, "timeSpentInGame": -1})", "timeSpentInGame"},
        {R"({"maxLevelReached": 0, "gameCountLastLevel": -1})", "gameCountLastLevel"},
        {R"({"maxLevelReached": 0, "levelDifficultyChangeCount": -2})",
         "levelDifficultyChangeCount"},
        {R"({"maxLevelReached": 0, "dailySolvedDays": [-719162, 2932896], "dailyStreak": 1})",
         nullptr},
        {R"({"maxLevelReached": 0, "dailySolvedDays": [2932897]})", "dailySolvedDays"},
        {R"({"maxLevelReached": 0, "dailySolvedDays": [20821, 20820]})", "dailySolvedDays"},
        {R"({"maxLevelReached": 0, "dailySolvedDays": [20821, 20821]})", "dailySolvedDays"},
        {R"({"maxLevelReached": 0, "dailySolvedDays": [20821], "dailyStreak": 2})", "dailyStreak"},
        {R"({"maxLevelReached": 0, "dailyStreak": -1})", "dailyStreak"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // Decoding accepted the value without complaint, so this call is what stands between a bad
        // record and the game.
        const auto problem = Record(c.fields).FindProblem(limits);
        // An assertion rather than an expectation, because problem is dereferenced below and must
        // hold a value by then. The fallback text keeps the failure message printable when it is
        // empty.
        ASSERT_EQ(problem.has_value(), c.problem != nullptr) << problem.value_or("");
        if (c.problem) {
            EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
        }
    }
    // Without a catalogue size only negative ids are refused.
    EXPECT_FALSE(Record(R"({"maxLevelReached": 0, "currentThemeId": 99})").FindProblem({}));
    // Built with the setter instead of JSON text, which would need a list of top + 1 entries, for
    // levels 0 to top.
    PlayerData lists = Record(R"({"maxLevelReached": 0})");
    lists.SetLevelHardModeCompleted(top);
    EXPECT_FALSE(lists.FindProblem(limits)) << "every level up to the bound has its entry";
    // The setter grows the list past the bound without refusing. The limit shows up only when the
    // record is checked.
    lists.SetLevelHardModeCompleted(top + 1);
    EXPECT_TRUE(lists.FindProblem(limits));
    // The plain sum would be 2147483650, three above the int32 maximum, so the result stays at the
    // maximum. The next line does the same at the lower end, where the minimum is written as a
    // subtraction because 2147483648 does not fit an int.
    EXPECT_EQ(PlayerData::SaturatingAdd(2147483645, 5), 2147483647);
    EXPECT_EQ(PlayerData::SaturatingAdd(-2147483647 - 1, -1), -2147483647 - 1);
}

// A negative id is a caller's mistake and throws, unlike an id past the end of a list, which a
// query answers with false and an unlock handles by growing the list.
TEST_F(PlayerDataFixture, NegativeIdsAreRejected) {
    PlayerData data;
    EXPECT_THROW((void)data.IsThemeUnlocked(-1), std::out_of_range);
    EXPECT_THROW((void)data.IsTubeSkinUnlocked(-1), std::out_of_range);
    EXPECT_THROW(data.UnlockTheme(-1), std::out_of_range);
    EXPECT_THROW(data.SetLevelHardModeCompleted(-2), std::out_of_range);
    // The throw must come before any announcement, or listeners would hear of an unlock that did
    // not happen.
    EXPECT_TRUE(calls.empty());
}

// Two records and one set of subscriptions: the log receives calls from both, in the order they
// were made.
TEST_F(PlayerDataFixture, EventsAreSharedByAllRecordsAndStopWithTheirToken) {
    PlayerData a;
    // Copied before the coins are added, so the last check can show that the copies share
    // listeners but not balances.
    PlayerData b = a;
    a.AddCoins(1);
    b.ChangeTheme(2);
    // Ends the event subscriptions only. The report callbacks hold no token, so the level-up that
    // follows still logs "report level 1" but no "OnLeveledUp".
    tokens.clear();
    a.LevelUp();
    EXPECT_EQ(calls, (std::vector<std::string>{"OnAddedCoin", "OnCoinsChanged", "OnThemeChanged",
                                               "report level 1"}));
    EXPECT_EQ(b.Coins(), 0.0);
}

}  // namespace
