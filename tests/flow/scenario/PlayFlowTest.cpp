// Whole games played through taps: the first tap starts the game, a win waits for rest, the
// next game deals the next level, a restart deals a new layout, the extra tube once per level,
// and dealt levels played to the end under the bookkeeping guard.
#include <gtest/gtest.h>

#include "flow/AddTubeButton.h"
#include "flow/VictoryDetector.h"
#include "puzzle/Solver.h"
#include "support/GameplayFixture.h"

using namespace testsupport;

namespace {

constexpr int Green = 3, Red = 5;

class PlayFlowTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        BuildScene();
        spawned = game.levelSpawner->OnSpawnedLevelEntry.Subscribe([this] { ++spawns; });
    }
    // Until the worker's draws end, the prepared entry is the draw being judged (one outside the
    // difficulty band is dealt again): the deal a spawn takes is the one chosen at the end.
    bool WaitForThePreparedChoice() {
        for (int i = 0; i < 3000 && !game.levelGenerator->PreparedChosen(); ++i)
            harness->RunFrames(1);
        return game.levelGenerator->PreparedChosen();
    }
    int spawns = 0;
    Orin::Core::Subscription spawned;
};

TEST_F(PlayFlowTest, TappingAnEmptyTubeShakesItAndStartsTheGame) {
    Draw(MakeLevel({{{Green, 2}}, {}, {{Green, 2}}}));
    int shakes = 0;
    Orin::Core::Subscription shaken = Move(1).startShakingDelegate.AddListener([&] { ++shakes; });
    ASSERT_EQ(State(), GameState::Prepare);
    Tap(1);
    EXPECT_EQ(shakes, 1);
    EXPECT_EQ(Move(1).State(), TubeMovementState::Idle) << "an empty tube does not rise";
    EXPECT_EQ(State(), GameState::Beat);
    EXPECT_EQ(spawns, 0) << "the first tap deals nothing";
}

TEST_F(PlayFlowTest, TheWinComesOnlyOnceTheLastPourHasSettled) {
    Draw(MakeLevel({{{Green, 3}}, {{Green, 1}}, {{Red, 4}}}));
    const int level = playerData->Data().Level();
    Tap(1);
    Tap(0);
    // Frame by frame: sorted tubes alone do not end the game while anything moves.
    bool sortedBeforeRest = false;
    while (State() == GameState::Beat) {
        const bool sorted = TubeAt(0).ColorCount() == 1 && TubeAt(0).CurrentWaterHeight() == 4 &&
                            LayersOf(TubeAt(1)).empty();
        if (sorted && !AllIdle()) sortedBeforeRest = true;
        ASSERT_LT(harness->FramesRun(), 2000) << "never won";
        harness->RunFrames(1);
    }
    EXPECT_TRUE(sortedBeforeRest) << "the layers were sorted while the giver was still moving";
    EXPECT_TRUE(AllIdle());
    EXPECT_TRUE(game.gameStateManager->WonFlag());
    EXPECT_EQ(playerData->Data().Level(), level + 1);
}

// A won level reaches the save file at the end of the frame it is won in, with one save, so a
// crash right after loses nothing; the regular schedule is not changed by it.
TEST_F(PlayFlowTest, AWonLevelIsSavedOnceAtTheEndOfTheFrameItIsWonIn) {
    Draw(MakeLevel({{{Green, 3}}, {{Green, 1}}, {{Red, 4}}}));
    const int level = playerData->Data().Level();
    int saves = 0;
    Orin::Core::Subscription counted = PlayerDataSaver::OnBeforeSave.Subscribe([&] { ++saves; });
    Tap(1);
    Tap(0);
    while (State() == GameState::Beat) {
        ASSERT_LT(harness->FramesRun(), 2000) << "never won";
        harness->RunFrames(1);
    }
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(ReadBack().Level(), level + 1);
    harness->RunFrames(120);
    EXPECT_EQ(saves, 1);
}

TEST_F(PlayFlowTest, OnlyEmptyTubesAndFullSingleColourTubesCountAsSorted) {
    struct Case {
        const char* what;
        LevelEntry level;
        bool sorted;
    };
    const Case cases[] = {
        {"empty and full", MakeLevel({{}, {{Green, 4}}, {{Red, 4}}}), true},
        {"one colour, not full", MakeLevel({{{Green, 3}}, {{Green, 1}}}), false},
        {"full but two colours", MakeLevel({{{Green, 2}, {Red, 2}}, {{Red, 2}, {Green, 2}}}),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Draw(c.level);
        EXPECT_EQ(game.victoryDetector->IsSolvedAndAtRest(), c.sorted);
        EXPECT_EQ(State(), GameState::Prepare) << "no test outside Beat";
    }
}

TEST_F(PlayFlowTest, TheNextGameDealsTheNextLevelWithAFreshHistoryAndExtraTube) {
    Draw(MakeLevel({{{Green, 3}}, {{Green, 1}}}));
    game.addTubeButton->OnRewarded();
    Pour(1, 0);
    harness->RunFrames(1);
    ASSERT_EQ(State(), GameState::Over);
    EXPECT_EQ(spawns, 0);

    game.gameStateManager->SwitchToBeat();  // the next-level control
    EXPECT_EQ(spawns, 1);
    const LevelEntry& next = *game.levelSpawner->CurrentLevelEntry();
    EXPECT_EQ(next.levelId, playerData->Data().Level());
    EXPECT_EQ(TubeCount(), next.tubes.size()) << "the playfield shows the new entry";
    EXPECT_TRUE(game.undoManager->UndoSteps().empty());
    EXPECT_TRUE(game.addTubeButton->Interactable());
}

TEST_F(PlayFlowTest, ARestartDealsANewLayoutOfTheSameLevelAndReportsIt) {
    Tap(0);  // starts the game; once up, a second tap puts a lifted tube down again
    harness->RunFrames(60);
    Tap(0);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(State(), GameState::Beat);
    const auto before = game.levelSpawner->CurrentLevelEntry();
    analytics->Clear();
    game.gameStateManager->ResetCurrentGame();
    EXPECT_EQ(spawns, 1);
    EXPECT_NE(game.levelSpawner->CurrentLevelEntry(), before);
    EXPECT_EQ(game.levelSpawner->CurrentLevelEntry()->levelId, before->levelId);
    EXPECT_EQ(State(), GameState::Beat) << "a restart keeps the phase";
    EXPECT_FALSE(TubeMovement::IsTransfering());
    EXPECT_EQ(KeyLogEvent::LoadInt(KeyLogEvent::RESET_TOTAL), 1);
    EXPECT_EQ(EventNames(),
              (std::vector<std::string>{"shown_inter_at", "state_in_level", "level_reset",
                                        "level_start", "ad_video_impression"}));
}

// With fair deals (shipped on) the solver never runs on the frame of a restart or of the next
// level: each spawn deals the restart's layout at once and a won level deals the next one, both
// decided on a worker, and the spawn takes the prepared deal.
TEST_F(PlayFlowTest, RestartsAndNextLevelsTakeTheDealsPreparedForThem) {
    ASSERT_TRUE(game.levelGenerator->fairDeal.solvableOnly);
    const int level = playerData->Data().Level();
    ASSERT_TRUE(game.levelGenerator->HasPrepared(level)) << "the restart's deal, after the spawn";
    ASSERT_TRUE(WaitForThePreparedChoice());
    const LevelEntry* forRestart = game.levelGenerator->PreparedEntry();
    Tap(0);
    harness->RunFrames(60);
    Tap(0);
    ASSERT_TRUE(Settle());
    game.gameStateManager->ResetCurrentGame();
    EXPECT_EQ(game.levelSpawner->CurrentLevelEntry().get(), forRestart);
    EXPECT_NE(game.levelGenerator->LastDeal().solvability, Solvability::Unsolvable);

    Draw(MakeLevel({{{Green, 3}}, {{Green, 1}}}));
    Pour(1, 0);
    harness->RunFrames(1);
    ASSERT_EQ(State(), GameState::Over);
    ASSERT_TRUE(game.levelGenerator->HasPrepared(level + 1)) << "dealt while the win shows";
    ASSERT_TRUE(WaitForThePreparedChoice());
    const LevelEntry* forNext = game.levelGenerator->PreparedEntry();
    game.gameStateManager->SwitchToBeat();
    EXPECT_EQ(game.levelSpawner->CurrentLevelEntry().get(), forNext);
    EXPECT_EQ(game.levelSpawner->CurrentLevelEntry()->levelId, level + 1);
}

TEST_F(PlayFlowTest, ARestartAfterTheWinDoesNothing) {
    Draw(MakeLevel({{{Green, 3}}, {{Green, 1}}}));
    Pour(1, 0);
    harness->RunFrames(1);
    ASSERT_EQ(State(), GameState::Over);
    analytics->Clear();
    game.gameStateManager->ResetCurrentGame();
    EXPECT_EQ(spawns, 0);
    EXPECT_EQ(KeyLogEvent::LoadInt(KeyLogEvent::RESET_TOTAL), 0);
    EXPECT_TRUE(analytics->Events().empty());
}

TEST_F(PlayFlowTest, TheExtraTubeComesOncePerDealtLevel) {
    const std::size_t dealt = TubeCount();
    AddTubeButton& button = *game.addTubeButton;
    EXPECT_TRUE(button.Interactable());
    analytics->Clear();
    button.HandleClick();  // no video can be shown here: only the request is reported
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"ad_video_show"}));
    EXPECT_EQ(TubeCount(), dealt);

    analytics->Clear();
    button.OnRewarded();
    EXPECT_EQ(TubeCount(), dealt + 1);
    EXPECT_TRUE(LayersOf(TubeAt(dealt)).empty());
    EXPECT_EQ(TubeAt(dealt).tubeData().MaxInitialHeight(), 0);
    EXPECT_FALSE(button.Interactable());
    EXPECT_FALSE(button.normalButtonObject->activeSelf());
    EXPECT_TRUE(button.disabledButtonObject->activeSelf());
    EXPECT_EQ(EventNames(),
              (std::vector<std::string>{"watch_video_at", "state_in_level", "ad_video_reward"}));

    game.gameStateManager->ResetCurrentGame();
    EXPECT_TRUE(button.Interactable()) << "available again with the new layout";
    EXPECT_TRUE(button.normalButtonObject->activeSelf());
    EXPECT_EQ(TubeCount(), dealt);
}

TEST_F(PlayFlowTest, TheExtraTubeWaitsWhileAPourIsInProgress) {
    Draw(MakeLevel({{{Green, 1}, {Red, 3}}, {{Red, 2}}, {}}));
    Tap(0);
    Tap(1);
    ASSERT_TRUE(TubeMovement::IsTransfering());
    analytics->Clear();
    game.addTubeButton->HandleClick();
    EXPECT_TRUE(analytics->Events().empty()) << "dropped before any report";
}

// Dealt levels of rising colour counts, solved by the solver and played tap by tap.
TEST_F(PlayFlowTest, DealtLevelsPlayToAWinUnderTheBookkeepingGuard) {
    const Solver solver;
    for (const int level : {0, 4, 12}) {
        SCOPED_TRACE("level " + std::to_string(level));
        playerData->Data().SetMaxLevelReached(
            std::max(playerData->Data().MaxLevelReached(), level));
        playerData->Data().SetCurrentLevel(level);
        game.gameStateManager->SwitchToBeat();
        game.gameStateManager->OnResetGame();  // deal the level chosen above
        SolverResult plan = solver.Solve(*game.levelSpawner->CurrentLevelEntry());
        for (int deal = 0; deal < 20 && plan.solvability != Solvability::Solvable; ++deal) {
            game.gameStateManager->OnResetGame();
            plan = solver.Solve(*game.levelSpawner->CurrentLevelEntry());
        }
        ASSERT_EQ(plan.solvability, Solvability::Solvable);
        harness->RunFrames(1);  // the old tubes go at the end of a frame
        RememberTotals();
        for (const auto& [color, units] : startTotals) EXPECT_EQ(units, 4) << "colour " << color;
        for (const SolverMove& move : plan.moves) {
            ASSERT_EQ(State(), GameState::Beat);
            Pour(static_cast<std::size_t>(move.from), static_cast<std::size_t>(move.to));
        }
        harness->RunFrames(1);
        EXPECT_EQ(State(), GameState::Over);
        EXPECT_EQ(playerData->Data().Level(), level + 1);
        EXPECT_EQ(game.undoManager->UndoSteps().size(), plan.moves.size());
    }
}

}  // namespace
