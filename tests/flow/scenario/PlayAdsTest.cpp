// The restart, undo and extra-tube controls through the real ad front with a scripted network:
// what waits for the ad, what the reward does, and the reports in order.
#include <gtest/gtest.h>

#include <algorithm>
#include "config/FirebaseRemoteConfig.h"
#include "flow/AddTubeButton.h"
#include "flow/UndoButton.h"
#include "flow/hints/HintManager.h"
#include "support/AdFrontFixture.h"

using namespace testsupport;

namespace {

// Each test starts with an interstitial and a rewarded video loaded, an empty report log and a
// spawn count of zero. A scripted callback is followed by at least one frame, so that work left to
// the frame loop is done before the next step.
class PlayAdsTest : public AdFrontFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        // The services root with the ad front over the scripted network, before the gameplay.
        beforeGameplay = [this](Scene& s) { InstallAds(s); };
        BuildScene();
        // The network starts and both full-screen formats load.
        sdk.initComplete();
        harness->RunFrames(1);
        LoadInter();
        LoadVideo();
        // Subscribed after the scene is built, so a level spawned during the build is not counted:
        // zero means nothing was dealt since then.
        spawned = game.levelSpawner->OnSpawnedLevelEntry.Subscribe([this] { ++spawns; });
        analytics->Clear();
    }
    void TearDown() override {
        harness.reset();  // the scene goes before the ad front it uses
        ads.reset();
        PlayFixture::TearDown();
    }

    // The loaded flag is set before the callback, so code that asks from inside the callback
    // already finds the ad ready.
    void LoadInter() {
        sdk.Inter().loaded = true;
        sdk.Inter().inter.loaded();
        harness->RunFrames(1);
    }
    void LoadVideo() {
        sdk.Video().loaded = true;
        sdk.Video().video.loaded();
        harness->RunFrames(1);
    }
    // The shown video plays; the player earns the reward or not, then closes it.
    void WatchVideo(bool earned) {
        // The reward comes before the close, so by the time the video closes it is settled whether
        // the player earned anything.
        sdk.Video().video.opening();
        if (earned) sdk.Video().video.userEarnedReward({"reward", 1});
        sdk.Video().video.closed();
        harness->RunFrames(1);
    }

    int spawns = 0;
    Orin::Core::Subscription spawned;
};

// The restart is cut in two by the ad: asking for it only shows the interstitial, and the deal,
// the counter and the reports come after the close.
TEST_F(PlayAdsTest, ARestartWaitsForTheInterstitialToCloseThenRunsOnce) {
    Tap(0);  // into Beat
    harness->RunFrames(60);
    Tap(0);
    ASSERT_TRUE(Settle());
    game.gameStateManager->ResetCurrentGame();
    ASSERT_EQ(sdk.Inter().shows, 1);
    harness->RunFrames(10);
    EXPECT_EQ(spawns, 0) << "nothing happens while the interstitial shows";
    EXPECT_EQ(KeyLogEvent::LoadInt(KeyLogEvent::RESET_TOTAL), 0);

    // Drops what was reported up to the show, so the names below hold only what closing the ad
    // brings.
    analytics->Clear();
    sdk.Inter().inter.opening();
    sdk.Inter().inter.closed();
    harness->RunFrames(3);
    EXPECT_EQ(spawns, 1);
    EXPECT_EQ(KeyLogEvent::LoadInt(KeyLogEvent::RESET_TOTAL), 1);
    std::vector<std::string> names = EventNames();
    // The ad front's own close report comes first; the restart's reports follow in order.
    const std::vector<std::string> restart{"shown_inter_at", "state_in_level", "level_reset",
                                           "level_start", "ad_video_impression"};
    // Stops the test if there are fewer than five names, because stepping back five from the end
    // would then leave the vector.
    ASSERT_GE(names.size(), restart.size());
    EXPECT_EQ(
        std::vector<std::string>(names.end() - static_cast<long>(restart.size()), names.end()),
        restart);
}

// The early close goes first and leaves the stock at 0, so the second round still needs a video
// and ends at exactly WatchAdsGain.
TEST_F(PlayAdsTest, AnEmptyUndoStockIsRefilledByAWatchedVideoOnly) {
    playerData->Data().availableUndoCount = 0;
    UndoButton& button = *game.undoButton;
    // The stock was written straight into the data, so the button is told to redraw from it.
    button.RefreshView();
    struct Case {
        bool earned;
        int stock;
    };
    for (const Case c : {Case{false, 0}, Case{true, UndoButton::WatchAdsGain}}) {
        SCOPED_TRACE(c.earned ? "earned" : "closed early");
        analytics->Clear();
        button.HandleClick();
        // Expected to be 1 in both rounds, not 2 in the second: the count is taken to belong to
        // the video loaded last.
        ASSERT_EQ(sdk.Video().shows, 1) << "the tap plays a video";
        WatchVideo(c.earned);
        EXPECT_EQ(playerData->Data().availableUndoCount, c.stock);
        EXPECT_EQ(button.videoObject->activeSelf(), c.stock == 0);
        const std::vector<std::string> names = EventNames();
        EXPECT_EQ(names.front(), "ad_video_show");
        const bool rewardReported =
            std::find(names.begin(), names.end(), "ad_video_reward") != names.end();
        EXPECT_EQ(rewardReported, c.earned);
        // Loads another video, so the next round has one to show.
        LoadVideo();
    }
}

TEST_F(PlayAdsTest, AnEmptyUndoStockAsksForTheVideoEvenDuringAPour) {
    // Tube 0 has three units of 5 on top of one unit of 3, and tube 1 has two units of 5. Only two
    // units fit before tube 1 reaches four, which gives the single layer {5, 4} checked at the
    // end.
    Draw(MakeLevel({{{3, 1}, {5, 3}}, {{5, 2}}, {}}));
    playerData->Data().availableUndoCount = 0;
    Tap(0);
    Tap(1);
    // Without a pour still under way here, the rest would prove nothing about a click in the
    // middle of one.
    ASSERT_TRUE(TubeMovement::IsTransfering());
    game.undoButton->HandleClick();
    EXPECT_EQ(sdk.Video().shows, 1);
    WatchVideo(true);
    EXPECT_EQ(playerData->Data().availableUndoCount, UndoButton::WatchAdsGain);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LayersOf(TubeAt(1)), (Layers{{5, 4}})) << "the pour went on undisturbed";
}

TEST_F(PlayAdsTest, OfflineTheControlsOnlyReportTheRequest) {
    // Both ads are already loaded at this point, so it is the lost connection and not a missing ad
    // that keeps the video from showing.
    reachability.reachability = NetworkReachability::NotReachable;
    playerData->Data().availableUndoCount = 0;
    const std::size_t tubes = TubeCount();
    game.undoButton->HandleClick();
    game.addTubeButton->HandleClick();
    harness->RunFrames(5);
    // One request from each control, and no reward report after them.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"ad_video_show", "ad_video_show"}));
    EXPECT_EQ(sdk.Video().shows, 0);
    EXPECT_EQ(playerData->Data().availableUndoCount, 0);
    EXPECT_EQ(TubeCount(), tubes);
}

TEST_F(PlayAdsTest, AWatchedVideoAddsOneEmptyTubeAndTheControlTurnsOff) {
    const std::size_t tubes = TubeCount();
    GameObject& control = game.addTubeButton->gameObject();
    game.addTubeButton->OnPointerClick({});
    WatchVideo(true);
    EXPECT_EQ(TubeCount(), tubes + 1);
    EXPECT_FALSE(game.addTubeButton->Interactable());
    // With a fresh video ready, a show count that stays the same means the control refused the
    // tap, not that there was no ad to play.
    LoadVideo();
    const int shows = sdk.Video().shows;
    control.Get<AddTubeButton>()->OnPointerClick({});  // the disabled control takes no tap
    EXPECT_EQ(sdk.Video().shows, shows);
    EXPECT_EQ(TubeCount(), tubes + 1);
}

TEST_F(PlayAdsTest, ComingBackToTheGameOffersAnInterstitialUnderThePolicy) {
    ASSERT_NE(game.showInterAdsOnAppResume, nullptr);
    harness->SendToBackground(60);
    harness->RunFrames(3);  // the focus, then two frames' wait
    ASSERT_EQ(sdk.Inter().shows, 1);
    sdk.Inter().inter.opening();
    sdk.Inter().inter.closed();
    harness->RunFrames(1);
    const auto names = EventNames();
    // Exactly one report must exist, otherwise the loop below could pass without comparing
    // anything.
    ASSERT_EQ(std::count(names.begin(), names.end(), "shown_inter_at"), 1);
    for (const auto& event : analytics->Events()) {
        if (event.name != "shown_inter_at") continue;
        EXPECT_EQ(event.parameters.at(0).value, Plume::AnalyticsValue(std::string("OnResume")));
    }
    EXPECT_EQ(spawns, 0) << "coming back deals nothing";
}

// Too few coins for a hint: the hint path asks for a rewarded video, and only a watched one shows
// the hint, paid by the video, with no coins taken.
TEST_F(PlayAdsTest, AHintWithoutTheCoinsIsPaidByAWatchedVideo) {
    // Three full tubes share four units each of colours 3, 5 and 7, and the fourth tube is empty,
    // so no tube is sorted yet.
    Draw(MakeLevel({{{5, 1}, {3, 1}, {5, 1}, {3, 1}},
                    {{7, 2}, {3, 1}, {5, 1}},
                    {{5, 1}, {7, 1}, {3, 1}, {7, 1}},
                    {}}));
    PlayerData& data = playerData->Data();
    // Emptying the purse first leaves the balance one coin short of the price, whatever the player
    // began with: a price of 50 would leave 49.
    data.SpendCoins(data.Coins());
    data.AddCoins(game.hintManager->hintCost - 1);
    const double coins = data.Coins();
    // The early close goes first, so no hint is showing when the second request is made.
    for (const bool earned : {false, true}) {
        SCOPED_TRACE(earned ? "watched" : "closed early");
        const int shows = sdk.Video().shows;
        EXPECT_EQ(game.hintManager->RequestHint(), HintManager::Outcome::VideoAsked);
        EXPECT_EQ(sdk.Video().shows, shows + 1) << "the request plays a video";
        EXPECT_FALSE(game.hintManager->ShownHint()) << "nothing before the reward";
        WatchVideo(earned);
        EXPECT_EQ(game.hintManager->ShownHint().has_value(), earned);
        LoadVideo();
    }
    EXPECT_EQ(data.Coins(), coins);
    // The log is not cleared between the rounds, so a total of 1 also shows that the early close
    // reported no hint paid by video. get_if gives null for a value of another type, which leaves
    // such parameters out of the count.
    int paidByVideo = 0;
    for (const auto& event : analytics->Events())
        if (event.name == "hint_used")
            for (const auto& parameter : event.parameters)
                if (parameter.name == "hint_paid" && std::get_if<std::string>(&parameter.value) &&
                    *std::get_if<std::string>(&parameter.value) == "video")
                    ++paidByVideo;
    EXPECT_EQ(paidByVideo, 1);
}

}  // namespace
