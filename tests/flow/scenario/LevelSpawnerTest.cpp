// When a new layout is dealt: at scene start, on restart, at the start of a new game, and never
// on the first tap of a fresh level; and the tester's level input.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "flow/CampaignLevels.h"
#include "flow/LevelSource.h"
#include "flow/NextLevelButton.h"
#include "flow/TestLevelSetter.h"
#include "persistence/PlayerData.h"
#include "puzzle/FairDeal.h"
#include "support/GameplayFixture.h"

using testsupport::FlowFixture;

namespace {

class LevelSpawnerTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        BuildScene({2, 3, 4});
        spawned = spawner->OnSpawnedLevelEntry.Subscribe([this] {
            ++spawns;
            EXPECT_NE(spawner->CurrentLevelEntry(), nullptr) << "set before the announcement";
            EXPECT_FALSE(spawner->IsRepeatedLevel());
        });
    }

    int spawns = 0;
    Orin::Core::Subscription spawned;
};

TEST_F(LevelSpawnerTest, TheSceneStartDealsTheRecordsLevelOnce) {
    const auto& first = spawner->CurrentLevelEntry();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->levelId, Record().Level());
    EXPECT_EQ(spawner->LastSpawnedGameCount(), Record().GameCount());
    EXPECT_EQ(spawner->LastSpawnedLevel(), Record().Level());
    harness->RunFrames(5);
    EXPECT_EQ(spawns, 0) << "no spawn after the first frame's";
}

TEST_F(LevelSpawnerTest, TheFirstTapOfAFreshLevelDealsNothing) {
    const auto first = spawner->CurrentLevelEntry();
    manager->SwitchToBeat();
    EXPECT_EQ(spawns, 0);
    EXPECT_EQ(spawner->CurrentLevelEntry(), first);
}

TEST_F(LevelSpawnerTest, ARestartDealsANewLayoutOfTheSameLevel) {
    const auto first = spawner->CurrentLevelEntry();
    manager->SwitchToBeat();
    manager->OnReset.Invoke();
    EXPECT_EQ(spawns, 1);
    EXPECT_NE(spawner->CurrentLevelEntry(), first);
    EXPECT_EQ(spawner->CurrentLevelEntry()->levelId, first->levelId);
}

TEST_F(LevelSpawnerTest, TheGameAfterAFinishedOneDealsExactlyOneEntry) {
    struct Case {
        const char* what;
        bool won;
    };
    manager->SwitchToBeat();
    for (const Case c : {Case{"after a win", true}, Case{"after a loss", false}}) {
        SCOPED_TRACE(c.what);
        spawns = 0;
        manager->SwitchToOver(c.won);
        EXPECT_EQ(spawns, 0) << "Over deals nothing";
        manager->SwitchToBeat();  // the next-level control
        EXPECT_EQ(spawns, 1);
        EXPECT_EQ(spawner->CurrentLevelEntry()->levelId, Record().Level());
    }
    EXPECT_EQ(Record().Level(), 1) << "one win of the two games";
}

TEST_F(LevelSpawnerTest, ATestersLevelIsDealtAtTheNextTrigger) {
    Record().SetMaxLevelReached(10);
    Record().SetCurrentLevel(10);
    TestLevelSetter& setter = harness->ActiveScene().Create("Tester").Add<TestLevelSetter>();
    setter.campaign = campaign;

    setter.inputField = "abc";
    setter.SetLevel();
    EXPECT_EQ(Record().Level(), 10);

    setter.inputField = "3";
    setter.SetLevel();
    EXPECT_EQ(Record().Level(), 3);
    EXPECT_EQ(spawns, 0) << "the level on screen waits for a trigger";
    manager->SwitchToBeat();  // the level differs from the one dealt: a new game
    EXPECT_EQ(spawns, 1);
    EXPECT_EQ(spawner->CurrentLevelEntry()->levelId, 3);
}

// A second kind of level, as a daily puzzle would be: a seed of its own, a win that leaves the
// campaign's level alone, rewards of its own.
class FixedSeedLevels final : public LevelSource {
public:
    LevelDeal NextDeal(const PlayerData&) const override { return {900, 5, 4242}; }
    void ApplyWin(PlayerData& record, bool) const override { record.AddCoins(1); }
    WinRewards Rewards() const override { return {7, 21}; }
};

TEST_F(LevelSpawnerTest, TheSelectedSourceDealsAndItsLevelsWinAndPayByItsRules) {
    auto& fixed = harness->ActiveScene().Create("Fixed").Add<FixedSeedLevels>();
    ASSERT_EQ(spawner->CurrentSource(), campaign) << "the campaign deals unless told";
    EXPECT_EQ(NextLevelButton::Rewards().plain, 100);
    EXPECT_EQ(NextLevelButton::Rewards().video, 300);

    spawner->SelectSource(fixed);
    EXPECT_EQ(spawner->CurrentSource(), campaign) << "the level in play stays the campaign's";
    manager->OnReset.Invoke();
    EXPECT_EQ(spawner->CurrentSource(), &fixed);
    LevelEntry expected;
    FairDeal::Deal(expected, 5, generator->fairDeal, 4242);
    EXPECT_EQ(spawner->CurrentLevelEntry()->levelId, 900);
    EXPECT_EQ(Solver::TubesOf(*spawner->CurrentLevelEntry()), Solver::TubesOf(expected));

    const int level = Record().Level();
    const double coins = Record().Coins();
    manager->SwitchToBeat();
    manager->SwitchToOver(true);
    EXPECT_EQ(Record().Level(), level) << "its win does not level up";
    EXPECT_EQ(Record().Coins(), coins + 1);
    EXPECT_EQ(NextLevelButton::Rewards().video, 21);

    // Back to the campaign: the tester's replay selects it, whatever was selected.
    Record().SetMaxLevelReached(10);
    TestLevelSetter& setter = harness->ActiveScene().Create("Tester").Add<TestLevelSetter>();
    setter.campaign = campaign;
    setter.inputField = "3";
    setter.SetLevel();
    manager->SwitchToBeat();
    EXPECT_EQ(spawner->CurrentSource(), campaign);
    EXPECT_EQ(spawner->CurrentLevelEntry()->levelId, 3);
}

TEST(TestLevelSetterTest, ReadsOnlyAWholeDecimalNumber) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"3", 3},
        {" 12 ", 12},
        {"+7", 7},
        {"-2", -2},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"3a", std::nullopt},
        {"1.5", std::nullopt},
        {"++1", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(TestLevelSetter::ParseLevel(text), expected);
    }
}

}  // namespace
