// Pours played through taps and taken back through the undo control: the exact layers, the
// completion mark, the stock of moves and what undo reports.
#include <gtest/gtest.h>

#include "analytics/KeyLogEvent.h"
#include "flow/UndoButton.h"
#include "support/GameplayFixture.h"

using namespace testsupport;

namespace {

// Draws small fixed levels, pours through taps and then presses the undo control, comparing
// layers, stock, counters and reports. A finished pour adds a step to the undo manager; a press
// takes back the newest step and spends one from the stock. With no step left, or while a pour is
// running, nothing is spent. Each test starts with three undos, and no video can be shown here, so
// the reward is given by calling OnRewarded directly.
constexpr int Green = 3, Red = 5, Blue = 7;

class PlayUndoTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        // Set before the scene is built, so the control starts out with this stock.
        playerData->Data().availableUndoCount = 3;
        BuildScene();
    }
    UndoButton& Button() { return *game.undoButton; }
};

TEST_F(PlayUndoTest, UndoOfAPourThatCompletedATubeGivesBackBothTubesExactly) {
    Draw(MakeLevel({{{Green, 1}, {Red, 3}}, {{Red, 2}}, {}}));
    // Tube 1 has room for two, so only two of the three red units move. The step must record 2,
    // the amount poured, and not 3, the size of the layer it came from.
    Pour(0, 1);
    EXPECT_EQ(LayersOf(TubeAt(0)), (Layers{{Green, 1}, {Red, 1}}));
    EXPECT_EQ(LayersOf(TubeAt(1)), (Layers{{Red, 4}}));
    EXPECT_TRUE(Move(1).IsCompleted());
    ASSERT_EQ(game.undoManager->UndoSteps().size(), 1u);
    EXPECT_EQ(game.undoManager->UndoSteps().back().amount, 2);

    analytics->Clear();
    Button().HandleClick();
    // The two returned units join the red one left behind into a single layer of 3, rather than
    // lying on it as a separate layer.
    EXPECT_EQ(LayersOf(TubeAt(0)), (Layers{{Green, 1}, {Red, 3}}));
    EXPECT_EQ(LayersOf(TubeAt(1)), (Layers{{Red, 2}}));
    EXPECT_EQ(TubeAt(0).CurrentWaterHeight(), 4);
    EXPECT_EQ(TubeAt(1).CurrentWaterHeight(), 2);
    // Taking the pour back must also clear the completion mark, since the tube is no longer full.
    EXPECT_FALSE(Move(1).IsCompleted());
    ExpectBookkeeping();

    EXPECT_EQ(playerData->Data().availableUndoCount, 2);
    EXPECT_EQ(Button().countText, "2");
    EXPECT_EQ(KeyLogEvent::LoadInt(KeyLogEvent::UNDO_TOTAL), 1);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"level_undo"}));
}

TEST_F(PlayUndoTest, UndosGoLastFirstBackToTheStartAndThenSpendNothing) {
    Draw(MakeLevel({{{Blue, 2}}, {{Green, 1}, {Blue, 1}}, {{Red, 3}}, {}}));
    // Copies of the layers before any pour, to compare with after both undos.
    const Layers start[] = {LayersOf(TubeAt(0)), LayersOf(TubeAt(1)), LayersOf(TubeAt(2)),
                            LayersOf(TubeAt(3))};
    Pour(0, 1);  // blue 2 onto blue 1
    EXPECT_EQ(LayersOf(TubeAt(1)), (Layers{{Green, 1}, {Blue, 3}}));
    // This pour needs tube 0 empty, so the undos only work newest first: red has to leave before
    // the two blue units can go back.
    Pour(2, 0);  // red 3 into the emptied tube
    ASSERT_EQ(game.undoManager->UndoSteps().size(), 2u);

    Button().HandleClick();
    Button().HandleClick();
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(LayersOf(TubeAt(i)), start[i]) << "tube " << i;
    ExpectBookkeeping();
    EXPECT_EQ(playerData->Data().availableUndoCount, 1);

    analytics->Clear();
    // One undo is still in stock, so it is the empty history that stops this press, and neither
    // the stock nor the total of 2 changes.
    Button().HandleClick();  // nothing left to undo
    EXPECT_EQ(playerData->Data().availableUndoCount, 1);
    EXPECT_EQ(KeyLogEvent::LoadInt(KeyLogEvent::UNDO_TOTAL), 2);
    EXPECT_TRUE(analytics->Events().empty());
}

TEST_F(PlayUndoTest, UndoWaitsWhileAPourIsInProgress) {
    Draw(MakeLevel({{{Green, 1}, {Red, 3}}, {{Red, 2}}, {}}));
    Tap(0);
    Tap(1);
    ASSERT_TRUE(TubeMovement::IsTransfering());
    // The press is dropped, not kept for later: once settled, the tube still holds all four red
    // units.
    Button().HandleClick();
    EXPECT_EQ(playerData->Data().availableUndoCount, 3) << "nothing spent mid-pour";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LayersOf(TubeAt(1)), (Layers{{Red, 4}})) << "the pour was not disturbed";
}

TEST_F(PlayUndoTest, ARefusedTapRecordsNoStep) {
    Draw(MakeLevel({{{Green, 2}}, {{Red, 2}}, {{Red, 1}, {Green, 3}}, {}}));
    Tap(0);
    Tap(1);  // green onto red: refused, the tapped tube rises instead
    // Tube 1 is the raised one by now, so this tries red onto a full tube topped with green.
    Tap(2);  // mixed and full: refused again
    harness->RunFrames(60);
    Tap(2);  // put down
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LayersOf(TubeAt(2)), (Layers{{Red, 1}, {Green, 3}}));
    EXPECT_TRUE(game.undoManager->UndoSteps().empty());
}

TEST_F(PlayUndoTest, ARestartEmptiesTheHistory) {
    Draw(MakeLevel({{{Green, 1}, {Red, 3}}, {{Red, 2}}, {}}));
    Pour(0, 1);
    game.gameStateManager->ResetCurrentGame();
    harness->RunFrames(1);
    EXPECT_TRUE(game.undoManager->UndoSteps().empty());
    // The stock still holds three, so a press could only be refused for want of a step.
    Button().HandleClick();
    EXPECT_EQ(playerData->Data().availableUndoCount, 3);
}

TEST_F(PlayUndoTest, AnEmptyStockShowsTheVideoMarkerAndARewardRefillsItWithoutUndoing) {
    Draw(MakeLevel({{{Green, 1}, {Red, 3}}, {{Red, 2}}, {}}));
    Pour(0, 1);
    playerData->Data().availableUndoCount = 0;
    analytics->Clear();
    // The stock was changed directly in the data, so the view has to be refreshed before the
    // marker and the text follow it.
    Button().RefreshView();
    EXPECT_TRUE(Button().videoObject->activeSelf());
    EXPECT_EQ(Button().countText, "0");
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"ad_video_impression"}));

    // With no video to show, a tap only asks for one.
    analytics->Clear();
    Button().HandleClick();
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"ad_video_show"}));
    // The poured step is still there: asking for a video neither undoes nor forgets it.
    EXPECT_EQ(game.undoManager->UndoSteps().size(), 1u);

    analytics->Clear();
    Button().OnRewarded();
    EXPECT_EQ(playerData->Data().availableUndoCount, UndoButton::WatchAdsGain);
    EXPECT_FALSE(Button().videoObject->activeSelf());
    // An empty stock plus the gain, 0 + 5, with nothing taken off for the earlier tap.
    EXPECT_EQ(Button().countText, "5");
    EXPECT_EQ(LayersOf(TubeAt(1)), (Layers{{Red, 4}})) << "the reward undoes nothing";
    EXPECT_EQ(EventNames(),
              (std::vector<std::string>{"watch_video_at", "state_in_level", "ad_video_reward"}));
}

}  // namespace
