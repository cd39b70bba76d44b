// The ad front's policy on the scripted clock: level gate, the two pauses, the completion of
// every interstitial chance, rewarded videos, and its making by the container.
#include <gtest/gtest.h>

#include "ads/DIAds.h"
#include "ads/DIContainer.h"
#include "ads/ScriptableAdsID.h"
#include "ads/ShowInterAdsOnAppResume.h"
#include "framework/OrinLog.h"
#include "support/AdsTestSupport.h"

namespace {

enum class Before { Nothing, InterClosed, VideoClosed, TwoVideosFiveSecondsApart };

struct PolicyCase {
    const char* name;
    int maxLevel;
    int levelGate;
    int interPause;
    int videoPause;
    Before before;
    double secondsAfter;  // from the last close to the new chance
    bool shows;
};

void PrintTo(const PolicyCase& c, std::ostream* os) {
    *os << c.name;
}

class AdsPolicyTest : public AdsFixture, public ::testing::WithParamInterface<PolicyCase> {
protected:
    void CloseVideo() {
        ads->ShowVideo([] {});
        sdk.Video().video.opening();
        sdk.Video().video.closed();
        Frames();
        sdk.Video().loaded = true;  // the replacement requested by the close
        sdk.Video().video.loaded();
        Frames();
    }
};

TEST_P(AdsPolicyTest, AllowsAnInterstitialOnlyPastTheLevelGateAndBothPauses) {
    const PolicyCase& c = GetParam();
    maxLevel = c.maxLevel;
    ads->SetNumLevelStartShowInter(c.levelGate);
    ads->SetDurationShowInterFromInter(c.interPause);
    ads->SetDurationShowInterFromVideo(c.videoPause);
    ReadyAll();
    switch (c.before) {
        case Before::Nothing:
            break;
        case Before::InterClosed:
            ads->ShowInter([] {});
            ASSERT_EQ(sdk.Inter().shows, 1);
            OpenAndCloseInter();
            LoadNextInter();
            break;
        case Before::VideoClosed:
            CloseVideo();
            break;
        case Before::TwoVideosFiveSecondsApart:
            CloseVideo();
            Seconds(5);
            CloseVideo();
            break;
    }
    Seconds(c.secondsAfter);

    int completions = 0;
    const int shownBefore = sdk.Inter().shows;
    ads->ShowInter([&] { ++completions; });
    EXPECT_EQ(sdk.Inter().shows - shownBefore, c.shows ? 1 : 0);
    EXPECT_EQ(completions, c.shows ? 0 : 1)
        << "a refused chance continues at once, a shown one on close";
    if (c.shows) {
        OpenAndCloseInter();
        EXPECT_EQ(completions, 1);
        // D - 1 once a fresh countdown has ticked; D while an older one is still waiting out its
        // last second (it carries on from the re-armed value).
        EXPECT_GE(ads->TimeCountFromInter(), c.interPause > 0 ? c.interPause - 1 : 0);
        EXPECT_LE(ads->TimeCountFromInter(), c.interPause);
    } else if (c.before == Before::Nothing) {
        EXPECT_EQ(ads->TimeCountFromInter(), 0) << "a refusal arms no pause";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdsPolicyTest,
    ::testing::Values(
        PolicyCase{"BelowTheLevelGate", 3, 4, 20, 30, Before::Nothing, 0, false},
        PolicyCase{"AtTheLevelGate", 4, 4, 20, 30, Before::Nothing, 0, true},
        PolicyCase{"TenSecondsAfterAnInterstitial", 10, 0, 20, 30, Before::InterClosed, 10, false},
        PolicyCase{"JustBeforeTheInterstitialPauseEnds", 10, 0, 20, 30, Before::InterClosed, 18.9,
                   false},
        PolicyCase{"OneSecondEarlyAfterAnInterstitial", 10, 0, 20, 30, Before::InterClosed, 19.1,
                   true},
        PolicyCase{"JustBeforeTheVideoPauseEnds", 10, 0, 20, 30, Before::VideoClosed, 28.9, false},
        PolicyCase{"OneSecondEarlyAfterAVideo", 10, 0, 20, 30, Before::VideoClosed, 29.1, true},
        // The first countdown keeps its phase: the re-armed pause ends within a second of D.
        PolicyCase{"SecondVideoRestartsThePause", 10, 0, 20, 30, Before::TwoVideosFiveSecondsApart,
                   28.9, false},
        PolicyCase{"SecondVideoPauseEnds", 10, 0, 20, 30, Before::TwoVideosFiveSecondsApart, 30.1,
                   true},
        PolicyCase{"NoRemoteValuesYetAfterAnInterstitial", 0, 0, 0, 0, Before::InterClosed, 0,
                   true},
        PolicyCase{"NoRemoteValuesYetAfterAVideo", 0, 0, 0, 0, Before::VideoClosed, 0, true}),
    [](const auto& tc) { return std::string(tc.param.name); });

// Every path of an interstitial chance ends in exactly one call of its completion.
enum class Path {
    LevelGate,
    PauseRunning,
    NothingLoaded,
    ShownAndClosed,
    ClosedTwice,
    ShowFailsToOpen
};

class AdsCloseInterTest : public AdsFixture, public ::testing::WithParamInterface<Path> {};

TEST_P(AdsCloseInterTest, RunsTheCompletionExactlyOnce) {
    ads->SetDurationShowInterFromInter(20);
    ads->SetNumLevelStartShowInter(2);
    sdk.initComplete();
    Frames();
    int completions = 0;
    auto chance = [&] { ads->ShowInter([&] { ++completions; }); };

    switch (GetParam()) {
        case Path::LevelGate:
            maxLevel = 1;
            LoadNextInter();
            chance();
            break;
        case Path::PauseRunning:
            LoadNextInter();
            ads->ShowInter([] {});
            OpenAndCloseInter();
            LoadNextInter();
            chance();
            EXPECT_EQ(sdk.Inter().shows, 0);
            break;
        case Path::NothingLoaded: {
            const int requests = static_cast<int>(sdk.inters.size());
            chance();
            EXPECT_EQ(static_cast<int>(sdk.inters.size()), requests)
                << "the load on its way is left to finish, not replaced";
            break;
        }
        case Path::ShownAndClosed:
            LoadNextInter();
            chance();
            EXPECT_EQ(completions, 0) << "not before the close";
            OpenAndCloseInter();
            break;
        case Path::ClosedTwice:
            LoadNextInter();
            chance();
            sdk.inters.front()->inter.closed();
            sdk.inters.front()->inter.closed();
            Frames();
            sdk.inters.front()
                ->inter.closed();  // a late repeat, after the replacement was requested
            Frames();
            break;
        case Path::ShowFailsToOpen:
            // The ad was ready when asked but never opens: the chance stays open until a close
            // arrives, which the network then delivers once.
            LoadNextInter();
            chance();
            Frames(30);
            EXPECT_EQ(completions, 0);
            sdk.Inter().inter.closed();
            Frames();
            break;
    }
    Frames(3);
    EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(Paths, AdsCloseInterTest,
                         ::testing::Values(Path::LevelGate, Path::PauseRunning, Path::NothingLoaded,
                                           Path::ShownAndClosed, Path::ClosedTwice,
                                           Path::ShowFailsToOpen));

TEST_F(AdsFixture, AChanceWhileAnInterstitialIsOnShowContinuesAtOnceAndTheShowingOneOnItsClose) {
    ReadyAll();
    int first = 0;
    int second = 0;
    ads->ShowInter([&] { ++first; });
    ads->ShowInter([&] { ++second; });  // say a restart while the ad covers the screen
    EXPECT_EQ(second, 1);
    EXPECT_EQ(sdk.Inter().shows, 1);
    OpenAndCloseInter();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

class AdsVideoTest : public AdsFixture {};

TEST_F(AdsVideoTest, RewardsOnlyAWatchedVideoAndArmsThePauseEitherWay) {
    ads->SetDurationShowInterFromVideo(30);
    ReadyAll();
    struct Case {
        bool watched;
        int rewards;
    };
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        int rewards = 0;
        ads->ShowVideo([&] { ++rewards; });
        ASSERT_EQ(sdk.Video().shows, 1);
        sdk.Video().video.opening();
        if (c.watched) {
            sdk.Video().video.userEarnedReward({"reward", 1});
            sdk.Video().video.userEarnedReward({"reward", 1});  // repeated by the network
        }
        sdk.Video().video.closed();
        Frames();
        EXPECT_EQ(rewards, c.rewards) << "watched " << c.watched;
        EXPECT_GE(ads->TimeCountFromVideo(), 29) << "watched " << c.watched;
        EXPECT_EQ(sdk.Video().loads, 1) << "a replacement is requested on close";
        sdk.Video().loaded = true;
        sdk.Video().video.loaded();
        Frames();
    }
}

TEST_F(AdsVideoTest, OfflineOrNotReadyShowsNothingAndCallsNothing) {
    ReadyAll();
    int rewards = 0;
    reachability.reachability = NetworkReachability::NotReachable;
    const std::size_t videosBefore = sdk.videos.size();
    ads->ShowVideo([&] { ++rewards; });
    EXPECT_EQ(sdk.Video().shows, 0);
    EXPECT_EQ(sdk.videos.size(), videosBefore) << "offline: not even a load";

    reachability.reachability = NetworkReachability::ReachableViaCarrierDataNetwork;
    sdk.Video().loaded = false;
    ads->ShowVideo([&] { ++rewards; });
    EXPECT_EQ(sdk.videos.size(), videosBefore + 1) << "not ready: the first network loads again";
    EXPECT_EQ(sdk.videos.front()->shows, 0);
    Frames(3);
    EXPECT_EQ(rewards, 0);
}

TEST(AdsContainerTest, MakesOneManagerWhenBuiltFromTheSettingsItWasGiven) {
    HeadlessHarness harness;
    FakeAdSdk sdk;
    DIContainer container;
    container.BindInstance<IAdNetworkSdk>(
        std::shared_ptr<IAdNetworkSdk>(&sdk, [](IAdNetworkSdk*) {}));
    container.BindInstance<INetworkReachability>(std::make_shared<FakeReachability>());
    ScriptableAdsID::IdAds bound{true, {"app", "banner", "inter", "video"}, {}};
    container.BindInstance(std::make_shared<ScriptableAdsID::IdAds>(bound));
    // The asset does not replace a record that is bound already.
    ScriptableAdsID({false, {"x", "x", "x", "x"}, {}}).InstallBindings(container);
    DIAds().InstallBindings(container);
    Orin::Core::OrinLog::SetDiagnosticsEnabled(false);

    EXPECT_TRUE(sdk.inters.empty() && !sdk.initComplete) << "nothing is made before the build";
    container.Build();
    EXPECT_TRUE(sdk.initComplete) << "made at once, and it started the network";
    EXPECT_TRUE(Orin::Core::OrinLog::DiagnosticsEnabled())
        << "test-ads mode switches diagnostics on";
    AdsManager& first = container.Resolve<AdsManager>();
    EXPECT_EQ(&container.Resolve<AdsManager>(), &first);
    EXPECT_TRUE(sdk.pauseOnBackground);
    EXPECT_EQ(sdk.configuration.tagForChildDirectedTreatment,
              TagForChildDirectedTreatment::Unspecified);
    sdk.initComplete();
    harness.RunFrames(1);
    EXPECT_TRUE(sdk.mediationConsent);
    EXPECT_EQ(sdk.Inter().adUnitId, "test-inter") << "test-ads mode uses the network's test ids";
    EXPECT_EQ(sdk.Video().adUnitId, "test-video");
    EXPECT_EQ(sdk.Banner().adUnitId, "test-banner");
    Orin::Core::OrinLog::SetDiagnosticsEnabled(false);
}

class AdsResumeTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        harness.Build([this](Scene& scene) {
            resume = &scene.Create("Resume").Add<ShowInterAdsOnAppResume>();
            resume->adsManager = ads.get();
        });
        sdk.initComplete();
        Frames();
    }
    ShowInterAdsOnAppResume* resume = nullptr;
};

TEST_F(AdsResumeTest, ComesBackOnlyAfterMinSecondsAndTwoFramesLater) {
    // Nothing is loaded, so each attempt completes at once and reports its chance.
    harness.SendToBackground(2);  // back about 2 s after launch: too early
    Frames(5);
    EXPECT_EQ(EventCount("shown_inter_at"), 0);

    harness.SendToBackground(60);
    Frames(1);  // the frame that delivers the focus starts the attempt
    EXPECT_TRUE(resume->AttemptPending());
    EXPECT_EQ(EventCount("shown_inter_at"), 0);
    Frames(2);
    EXPECT_FALSE(resume->AttemptPending());
    ASSERT_EQ(EventCount("shown_inter_at"), 1);
    const auto& event = recorder->Events().back();
    ASSERT_EQ(event.parameters.size(), 1u);
    EXPECT_EQ(event.parameters[0].value, Plume::AnalyticsValue(std::string("OnResume")));
}

TEST_F(AdsResumeTest, LosingFocusCancelsTheWaitingAttempt) {
    harness.SendToBackground(60);
    Frames(1);
    ASSERT_TRUE(resume->AttemptPending());
    harness.SendToBackground(0);
    EXPECT_FALSE(resume->AttemptPending());
    EXPECT_EQ(EventCount("shown_inter_at"), 0);
}

}  // namespace
