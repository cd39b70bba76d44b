// The first two levels' tutorial through real taps: the hand over the dealt level's giver and
// then its receiver, what keeps stage 1, and the second tutorial's life from start to win.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/screens/AfterLevelScreens.h"
#include "app/screens/TutorialHand.h"
#include "app/screens/TutorialScreen.h"
#include "engine/AssetPath.h"
#include "engine/PlayerPrefs.h"
#include "engine/TextCatalog.h"
#include "support/GameplayFixture.h"

using namespace testsupport;

namespace {

constexpr int Green = 3, Red = 5;

// Each test builds the gameplay scene at a chosen level, with the tutorial and win screens
// attached, and then taps tubes by index. Level 0 has two stages, each with its own hand: the
// first points at the tube to lift and the second at the tube to pour into. Level 1 shows a single
// panel instead.
class TutorialTest : public PlayFixture {
protected:
    // The scene goes first, because its screens were given a plain pointer to prefs. The prefs go
    // before the base class cleans up, as they were opened on its folder.
    void TearDown() override {
        harness.reset();
        prefs.reset();
        PlayFixture::TearDown();
    }

    void BuildAt(int level) {
        // Set before the scene is built, since the tutorial to show follows from the level in the
        // record.
        playerData->Data().SetMaxLevelReached(level);
        playerData->Data().SetCurrentLevel(level);
        prefs = std::make_unique<PlayerPrefs>(folder);
        const TextCatalog texts = TextCatalog::ReadFromAssets();
        // The hook runs inside BuildScene() below, while the local texts it refers to still
        // exists. A further scene therefore needs another call of BuildAt().
        afterGameplay = [&](Scene& s, const GameplayScene& built) {
            after = AfterLevelScreens::Build(s, built, texts, prefs.get(),
                                             WinScreen::Settings::ReadFromAssets());
        };
        BuildScene();
    }

    TutorialScreen& Screen() const { return *after.tutorial; }
    // Turns a tube the hand points at into the index that Tap() takes. A tube that is not in play
    // gives the number of active tubes, one past the last valid index.
    std::size_t IndexOf(const Tube* tube) const {
        const auto tubes = game.levelDrawer->ActiveTubes();
        return static_cast<std::size_t>(std::find(tubes.begin(), tubes.end(), tube) -
                                        tubes.begin());
    }
    bool Sent(const std::string& name) const {
        const auto names = EventNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    std::unique_ptr<PlayerPrefs> prefs;
    AfterLevelScreens after;
};

TEST_F(TutorialTest, OnLevelZeroTheHandLeadsThroughTheDealtPour) {
    BuildAt(0);
    // Sent by building level 0 alone, before any tap.
    EXPECT_TRUE(Sent("tutorial_begin"));
    EXPECT_TRUE(Screen().Level0()->activeInHierarchy());
    // Hidden parts are checked by their own flag, so a hidden parent cannot make them pass. Shown
    // parts are checked through the whole chain above them.
    EXPECT_FALSE(Screen().Level1()->activeSelf());
    EXPECT_TRUE(Screen().Stage1()->activeInHierarchy());
    EXPECT_FALSE(Screen().Stage2()->activeSelf());

    // The hand points at the dealt level's giver, above its glass.
    Tube* giver = Screen().Hand1()->Target();
    ASSERT_NE(giver, nullptr);
    const auto tip = Screen().Hand1()->Tip();
    ASSERT_TRUE(tip.has_value());
    EXPECT_NEAR(tip->x, giver->gameObject().position().x, 0.3f) << "within the glass";
    EXPECT_GT(tip->y, giver->gameObject().position().y) << "on the glass, above its base";

    Tap(IndexOf(giver));
    // The tutorial catches up with a tap on the next frame, so one frame is run after each.
    harness->RunFrames(1);
    EXPECT_FALSE(Screen().Stage1()->activeSelf());
    EXPECT_TRUE(Screen().Stage2()->activeInHierarchy());
    Tube* receiver = Screen().Hand2()->Target();
    ASSERT_NE(receiver, nullptr);
    EXPECT_NE(receiver, giver);

    Tap(IndexOf(receiver));
    harness->RunFrames(1);
    EXPECT_FALSE(Screen().Level0()->activeSelf()) << "gone once the pour starts";
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(harness->RunUntil([this] { return State() == GameState::Over; }, 120))
        << "the pointed pour sorts the level";

    // The next game is level 1: the second tutorial comes with it.
    ASSERT_TRUE(harness->RunUntil([this] { return after.win->Shown(); }, 300));
    // PressNext() is tried each frame until it reports success, as the win screen may not take the
    // press as soon as it is shown.
    ASSERT_TRUE(harness->RunUntil([this] { return after.win->PressNext(); }, 120));
    EXPECT_EQ(playerData->Data().Level(), 1);
    EXPECT_TRUE(Screen().Level1()->activeInHierarchy());
    EXPECT_FALSE(Screen().Level0()->activeSelf());
}

TEST_F(TutorialTest, AShakenEmptyTubeKeepsStageOneAndPuttingATubeDownKeepsStageTwo) {
    BuildAt(0);
    // Replaces the dealt level with one that has an empty tube to tap and a single legal partner
    // of the same colour.
    Draw(MakeLevel({{{Green, 3}}, {}, {{Green, 1}}}));
    Tap(1);  // empty: it only shakes, though the game starts
    harness->RunFrames(60);
    // The game counts as started although no tube was lifted, so the stage has to follow the
    // lifted tube and not the game's state.
    EXPECT_EQ(State(), GameState::Beat);
    EXPECT_TRUE(Screen().Stage1()->activeInHierarchy());
    EXPECT_FALSE(Screen().Stage2()->activeSelf());

    Tap(2);
    harness->RunFrames(1);
    ASSERT_TRUE(Screen().Stage2()->activeInHierarchy());
    // Whichever tube was lifted, the hand shows where it can go.
    EXPECT_EQ(IndexOf(Screen().Hand2()->Target()), 0u);
    // The tube has to finish rising first, so that the second tap is taken as putting it down.
    harness->RunFrames(30);  // risen
    Tap(2);                  // and put down again
    ASSERT_TRUE(Settle());
    // The tutorial does not step back: once a tube has been lifted, the second stage remains even
    // with no tube in the air.
    EXPECT_TRUE(Screen().Stage2()->activeInHierarchy());
    EXPECT_FALSE(Screen().Stage1()->activeSelf());
}

TEST_F(TutorialTest, OnLevelOneTheRuleStaysThroughARestartAndGoesWithTheWin) {
    BuildAt(1);
    EXPECT_FALSE(Sent("tutorial_begin"));
    EXPECT_TRUE(Screen().Level1()->activeInHierarchy());
    EXPECT_FALSE(Screen().Level0()->activeSelf());

    // The same tube is tapped twice below, lifted and put down, so there is play without a pour
    // and the level stays unsolved.
    Draw(MakeLevel({{{Green, 3}}, {{Green, 1}}, {{Red, 4}}}));
    Tap(0);
    harness->RunFrames(1);
    EXPECT_TRUE(Screen().Level1()->activeInHierarchy()) << "play keeps it";
    harness->RunFrames(30);
    Tap(0);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Screen().Level1()->activeInHierarchy()) << "play keeps it";
    game.gameStateManager->ResetCurrentGame();
    harness->RunFrames(2);
    EXPECT_TRUE(Screen().Level1()->activeInHierarchy()) << "a restart keeps it";

    // Drawn afresh after the restart, so that the pour below starts from known tubes: 1 + 3 greens
    // fill one tube and the reds are already complete, which wins the level.
    Draw(MakeLevel({{{Green, 3}}, {{Green, 1}}, {{Red, 4}}}));
    Pour(1, 0);
    ASSERT_TRUE(harness->RunUntil([this] { return State() == GameState::Over; }, 120));
    EXPECT_FALSE(Screen().Level1()->activeSelf());
}

TEST_F(TutorialTest, FromLevelTwoNeitherShows) {
    // The first level past both tutorials.
    BuildAt(2);
    EXPECT_FALSE(Screen().Level0()->activeSelf());
    EXPECT_FALSE(Screen().Level1()->activeSelf());
    EXPECT_FALSE(Sent("tutorial_begin"));
}

}  // namespace
