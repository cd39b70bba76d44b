// The win screen through taps on the real gameplay scene: the plain path, the triple-coins video
// (and one that is not there), the video icon's rule, the gift bar and the chest; and the first
// two levels' tutorial.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "analytics/EventFacebook.h"
#include "analytics/TimeGame.h"  // the root's members must be complete where it is made
#include "app/screens/AfterLevelScreens.h"
#include "app/screens/TutorialHand.h"
#include "app/screens/TutorialScreen.h"
#include "engine/AssetPath.h"
#include "engine/PlayerPrefs.h"
#include "engine/TextCatalog.h"
#include "engine/UIElement.h"
#include "engine/UIText.h"
#include "flow/EndGame.h"
#include "flow/GiftPopupWin.h"
#include "flow/LevelSpawner.h"
#include "flow/NextLevelButton.h"
#include "flow/PourStars.h"
#include "flow/UndoManager.h"
#include "framework/OrinLog.h"
#include "platform/headless/HeadlessHarness.h"
#include "puzzle/Solver.h"
#include "support/AfterLevelFixture.h"

using namespace testsupport;

namespace {

// Plays whole wins on a headless gameplay scene and checks what the win screen leaves behind in
// coins, game state, analytics events and stored preferences. Each test builds the scene, wins a
// level with a single pour, waits for the screen and then presses its buttons or plays the ad
// callbacks itself. Player data and stored preferences belong to the fixture, and values that are
// read while the scene wakes have to be set before Build. Waiting is done in frames, with a limit
// on each wait.
constexpr int Green = 3, Red = 5;

class WinScreenTest : public AfterLevelFixture {
protected:
    // The gameplay scene with the after-level screens, with or without the ad front (and then a
    // rewarded video ready).
    void Build(bool withAds) {
        BuildAfterLevel(withAds);
        if (withAds) VideoReady();
        RememberTotals();
    }

    // Dereferences a pointer that is set up with the after-level screens, so call it only after
    // Build.
    WinScreen& Win() const { return *after.win; }

    // Wins a one-pour level and waits for the screen and its next button.
    void WinALevel() {
        // Three Green and one Green stand in separate tubes and the four Red are already together,
        // so one pour gathers four Green and completes the level.
        Draw(MakeLevel({{{Green, 3}}, {{Green, 1}}, {{Red, 4}}}));
        Pour(1, 0);
        ASSERT_TRUE(harness->RunUntil([this] { return State() == GameState::Over; }, 120));
        ASSERT_FALSE(Win().Shown()) << "the countdown comes first";
        ASSERT_TRUE(harness->RunUntil([this] { return Win().Shown(); }, 200));
        // The next button becomes active later than the screen itself, so a press right after
        // Shown() would come too early.
        ASSERT_TRUE(harness->RunUntil([this] { return Win().NextButton()->activeSelf(); }, 120));
    }

    double Coins() const { return playerData->Data().Coins(); }
};

TEST_F(WinScreenTest, ThePlainPathGivesOneHundredAndStartsTheNextLevel) {
    Build(false);
    const double before = Coins();
    WinALevel();
    // Read after the win and before the press: this is the level that the press has to spawn.
    const int level = playerData->Data().Level();
    // Drops the events of the level just won, so that only those caused by the press can match
    // below.
    analytics->Clear();
    Press(*Win().NextButton());
    EXPECT_EQ(Coins(), before + 100);
    EXPECT_EQ(State(), GameState::Beat);
    EXPECT_FALSE(Win().Shown());
    EXPECT_EQ(game.levelSpawner->CurrentLevelEntry()->levelId, level);
    const std::vector<std::string> names = EventNames();
    const std::vector<std::string> expected{"earn_virtual_currency", "shown_inter_at",
                                            "level_start", "ad_video_impression"};
    ASSERT_GE(names.size(), expected.size());
    // In order, each after the one before.
    auto at = names.begin();
    // Other events may stand between the expected ones. The search resumes at the last match
    // instead of after it, which is enough because the four expected names all differ.
    for (const std::string& name : expected) {
        at = std::find(at, names.end(), name);
        ASSERT_NE(at, names.end()) << name << " missing or out of order";
    }

    // The next level is played through taps as usual (its empty tubes only shake).
    harness->RunFrames(1);
    std::size_t filled = 0;
    while (filled < TubeCount() && TubeAt(filled).CurrentWaterHeight() == 0) ++filled;
    // Stops the test when all tubes are empty, since filled would then be one past the last tube.
    ASSERT_LT(filled, TubeCount());
    Tap(filled);
    harness->RunFrames(2);
    EXPECT_NE(Move(filled).State(), TubeMovementState::Idle);
}

TEST_F(WinScreenTest, ThePoursStandAgainstTheDealsBestAndAnUndonePourCountsNone) {
    Build(false);
    const std::optional<std::int32_t> best = game.levelSpawner->CurrentBestPours();
    ASSERT_TRUE(best) << "the fair deal's solver found the dealt level's fewest pours";
    EXPECT_EQ(*best, static_cast<int>(
                         Solver().Solve(*game.levelSpawner->CurrentLevelEntry()).moves.size()));

    // A pour taken back, then the winning one: one pour stands.
    Draw(MakeLevel({{{Green, 3}}, {{Green, 1}}, {{Red, 4}}, {}}));
    Pour(1, 3);
    ASSERT_TRUE(game.undoManager->TryPerformingUndo());
    ASSERT_TRUE(Settle());
    Pour(1, 0);
    ASSERT_TRUE(harness->RunUntil([this] { return Win().Shown(); }, 400));
    EXPECT_EQ(Win().PoursLine(), "1 pour · best " + std::to_string(*best));
    EXPECT_EQ(Win().StarsShown(), PourStars::Stars(1, best, PourStars::Settings::ReadFromAssets()));

    // The next level comes with its own best.
    Press(*Win().NextButton());
    const std::optional<std::int32_t> next = game.levelSpawner->CurrentBestPours();
    ASSERT_TRUE(next);
    EXPECT_EQ(*next, static_cast<int>(
                         Solver().Solve(*game.levelSpawner->CurrentLevelEntry()).moves.size()));
}

// The video's 300 replaces the plain 100. If the press or the closing video also paid the plain
// reward, the total would be 400.
TEST_F(WinScreenTest, AWatchedTripleVideoGivesThreeHundredNotFourHundred) {
    Build(true);
    const double before = Coins();
    WinALevel();
    Press(*Win().TripleButton());
    ASSERT_EQ(sdk.Video().shows, 1);
    EXPECT_EQ(Coins(), before) << "nothing until the reward";
    EXPECT_TRUE(Win().Shown());
    analytics->Clear();
    // The test plays the ad SDK's part here: opened, reward earned, closed. The reported amount is
    // 1, yet 300 coins are expected, so the payout does not follow the SDK's number.
    sdk.Video().video.opening();
    sdk.Video().video.userEarnedReward({"reward", 1});
    sdk.Video().video.closed();
    harness->RunFrames(2);
    EXPECT_EQ(Coins(), before + 300);
    // Remembering the highest level reached restarts the count of levels that decides when the
    // video icon shows again.
    EXPECT_EQ(Win().Next().lastWatchedLevel, playerData->Data().MaxLevelReached());
    EXPECT_EQ(State(), GameState::Beat);
    EXPECT_FALSE(Win().Shown());
    const std::vector<std::string> names = EventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "earn_virtual_currency"), 1)
        << "one reward, the video's";
    EXPECT_NE(std::find(names.begin(), names.end(), "ad_video_reward"), names.end());
}

TEST_F(WinScreenTest, AVideoThatIsNotThereDoesNothingAndThePlainPathStillWorks) {
    Build(true);
    const double before = Coins();
    WinALevel();
    // Each row takes away one condition only: first the network with a video loaded, then the
    // video with the network present.
    struct Case {
        const char* what;
        NetworkReachability reachability;
        bool loaded;
    };
    for (const Case c :
         {Case{"offline", NetworkReachability::NotReachable, true},
          Case{"no video ready", NetworkReachability::ReachableViaLocalAreaNetwork, false}}) {
        SCOPED_TRACE(c.what);
        reachability.reachability = c.reachability;
        sdk.Video().loaded = c.loaded;
        // Taken anew for each case, so the check is that this press adds no show.
        const int shows = sdk.Video().shows;
        Press(*Win().TripleButton());
        // Half a second of frames, so that a late reaction to the press would be noticed too.
        harness->RunFrames(30);
        EXPECT_EQ(sdk.Video().shows, shows);
        EXPECT_EQ(Coins(), before);
        EXPECT_TRUE(Win().Shown());
        EXPECT_EQ(State(), GameState::Over);
    }
    Press(*Win().NextButton());
    EXPECT_EQ(Coins(), before + 100);
    EXPECT_EQ(State(), GameState::Beat);
}

// The video icon: from minLevel (12) on, and levelCount (6) levels after the last watched one.
TEST_F(WinScreenTest, TheVideoIconFollowsTheLevelsSinceTheLastWatchedVideo) {
    Build(false);
    NextLevelButton& next = Win().Next();
    struct Case {
        int maxLevel;
        int lastWatched;
        bool shows;
    };
    // Both conditions are tried at their edges. Level 11 fails even with 11 - 5 = 6 levels passed,
    // because it is below 12. 17 - 12 = 5 is one too few and 18 - 12 = 6 is enough; 30 - 25 and 31
    // - 25 repeat that edge higher up.
    const Case cases[] = {{11, -1, false}, {11, 5, false}, {12, 6, true},   {17, 12, false},
                          {18, 12, true},  {30, 12, true}, {30, 25, false}, {31, 25, true}};
    for (const Case c : cases) {
        SCOPED_TRACE("max " + std::to_string(c.maxLevel) + ", last " +
                     std::to_string(c.lastWatched));
        playerData->Data().SetMaxLevelReached(c.maxLevel);
        // Overwrites the value set at wake, so the row alone decides the outcome.
        next.lastWatchedLevel = c.lastWatched;
        EXPECT_EQ(next.ShouldWatchAds(), c.shows);
        // Shown directly, without a win: the icon has to be brought up to date by Show itself. The
        // Hide below lets the next row start from a hidden screen.
        Win().Show();
        EXPECT_EQ(next.watchVideoIcon->activeSelf(), c.shows);
        Win().Hide();
    }
}

TEST_F(WinScreenTest, TheWakeTakesTheLaterOfTheLoadedLevelAndTheMinimum) {
    for (const auto& [maxLevel, expected] : {std::pair{3, 12}, std::pair{20, 20}}) {
        SCOPED_TRACE(maxLevel);
        // Has to come before Build, because the wake reads it: 3 is raised to 12, while 20 stays
        // 20.
        playerData->Data().SetMaxLevelReached(maxLevel);
        Build(false);
        EXPECT_EQ(Win().Next().lastWatchedLevel, expected);
        // The old harness is destroyed first. Assigning the new one directly would construct it
        // while the old one still existed.
        harness.reset();
        harness = std::make_unique<HeadlessHarness>();
    }
}

TEST_F(WinScreenTest, TheGiftBarCountsUpFromNinetyThenPromptsAndStartsAgain) {
    storedPrefs = {{"processTube", 90}};
    Build(false);
    Draw(MakeLevel({{{Green, 3}}, {{Green, 1}}, {{Red, 4}}}));
    Pour(1, 0);
    ASSERT_TRUE(harness->RunUntil([this] { return Win().Shown(); }, 300));
    std::vector<int> seen;
    ASSERT_TRUE(harness->RunUntil([this] { return Win().Shown(); }, 200));
    seen.push_back(std::stoi(Win().Gift().textProcess->text));
    EXPECT_EQ(prefs->GetInt("processTube"), 100) << "stored as soon as the step is taken";
    for (int frame = 0; frame < 70; ++frame) {
        harness->RunFrames(1);
        const int shown = std::stoi(Win().Gift().textProcess->text);
        if (shown != seen.back()) seen.push_back(shown);
    }
    EXPECT_EQ(seen, (std::vector<int>{91, 92, 93, 94, 95, 96, 97, 98, 99, 100}));
    EXPECT_FLOAT_EQ(Win().Gift().FillAmount(), 1.0f);
    EXPECT_TRUE(Win().PopupOpen());
    // Full until its skin is taken: the shop's draw sets it back to 0.
    EXPECT_EQ(prefs->GetInt("processTube"), 100);
    EXPECT_EQ(Win().Gift().NumProcess(), 100);

    // The prompt's button goes to the shop's hook and closes; Next is not taken through it.
    int shopVisits = 0;
    Win().Gift().goToShop = [&] { ++shopVisits; };
    EXPECT_FALSE(Win().PressNext()) << "the prompt covers the next button";
    Press(*Win().ShopButton());
    EXPECT_EQ(shopVisits, 1);
    EXPECT_FALSE(Win().PopupOpen());
    EXPECT_TRUE(Win().PressNext());
}

// The first win's 10 %: a bar clearly longer than high, well short of full; taking the gift
// empties it on screen at once.
TEST_F(WinScreenTest, TheGiftBarReadsAsABarAtTenAndEmptiesOnceItsGiftIsTaken) {
    Build(false);
    WinALevel();
    harness->RunFrames(70);
    const UIElement& fill = *Win().Gift().imageTubeProcessing;
    ASSERT_EQ(Win().Gift().textProcess->text, "10%");
    EXPECT_GT(fill.size.x, 1.5f * fill.size.y) << "a dot, not a bar";
    EXPECT_LT(fill.size.x, 0.3f * 712) << "more than a tenth of the way";
    Win().Gift().TakeGift();
    EXPECT_EQ(Win().Gift().textProcess->text, "0%");
    EXPECT_EQ(fill.size.x, 0.0f);
    EXPECT_EQ(prefs->GetInt("processTube"), 0);
}

TEST_F(WinScreenTest, WithEveryGiftSkinOwnedTheChestShowsAndTheProgressStays) {
    storedPrefs = {{"processTube", 40}};
    // Done before Build, so the scene wakes with no gift skin left to win.
    for (int skin = 0; skin < GiftPopupWin::GiftSkinCount; ++skin)
        playerData->Data().UnlockTubeSkin(skin);
    Build(false);
    WinALevel();
    // Longer than the 70 frames in which the gift bar test sees its count and prompt, so either
    // would have appeared by now.
    harness->RunFrames(90);
    EXPECT_TRUE(Win().Chest()->activeInHierarchy());
    EXPECT_FALSE(Win().Gift().contentProcess->activeSelf());
    EXPECT_FALSE(Win().PopupOpen());
    EXPECT_EQ(prefs->GetInt("processTube"), 40);
}

// More than seven skins owned (some from the seasonal offer) while a gift skin is still locked:
// the stored progress is not read at wake, and the next win must add to it, not start from 0.
TEST_F(WinScreenTest, ProgressSkippedAtWakeIsNotWipedByTheNextWin) {
    storedPrefs = {{"processTube", 40}};
    // Eight skins, one above the seven that the case needs; 4 to 7 are left out.
    for (int skin : {0, 1, 2, 3, 8, 9, 10, 11}) playerData->Data().UnlockTubeSkin(skin);
    ASSERT_GT(playerData->Data().UnlockedTubeSkinCount(), 7);
    Build(false);
    WinALevel();
    // One win adds 10, so 40 becomes 50. Starting from 0 would have stored 10.
    EXPECT_EQ(prefs->GetInt("processTube"), 50);
}

TEST_F(WinScreenTest, MoreGamesGrowsInShakesAndOpensTheWebPageWhereNoStoreIs) {
    Build(false);
    WinALevel();
    GameObject& more = *Win().MoreGamesButton();
    EXPECT_FLOAT_EQ(more.localScale().x, 1.0f) << "grown in over half a second";
    float turned = 0;
    for (int frame = 0; frame < 30; ++frame) {
        harness->RunFrames(1);
        // Keeps the largest turn to either side, since a single frame could catch the shake near
        // zero.
        turned = std::max(turned, std::fabs(more.localRotation()));
    }
    EXPECT_GT(turned, 0.5f) << "the shake goes on";
    EXPECT_LE(turned, 10.01f);

    const WinScreen::Settings settings = WinScreen::Settings::ReadFromAssets();
    std::vector<std::string> lines;
    // The sink holds a reference to the local lines, so it has to be removed before the test ends.
    Orin::Core::OrinLog::SetSink(
        [&](Orin::Core::LogLevel, std::string_view line) { lines.emplace_back(line); });
    harness->Platform().SetCanOpenAppLinks(false);  // a desktop
    Press(more);
    harness->Platform().SetCanOpenAppLinks(true);  // a phone
    Press(more);
    Orin::Core::OrinLog::SetSink({});
    // The order matters: the desktop press gives the web page, the phone press the store link.
    EXPECT_EQ(harness->Platform().OpenedUrls(),
              (std::vector<std::string>{settings.webLinkMoreGame, settings.linkMoreGame}));
    EXPECT_EQ(lines.size(), 1u) << "one line for the fallback";

    Win().Hide();
    // Checked with no frame in between: Hide itself resets scale, rotation and the next button, so
    // the next show can grow in from the start.
    EXPECT_FLOAT_EQ(more.localScale().x, 0.0f);
    EXPECT_FALSE(Win().NextButton()->activeSelf());
    EXPECT_EQ(more.localRotation(), 0.0f);
}

}  // namespace
