// The ad front over the local ad network on the headless engine: interstitial and rewarded
// flows driven to each outcome through the headless overlay, as the game wires them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "ads/AdsManager.h"
#include "ads/DIAds.h"
#include "ads/DIContainer.h"
#include "ads/ScriptableAdsID.h"
#include "analytics/AnalyticsClients.h"
#include "analytics/AnalyticsRecorder.h"
#include "analytics/FirebaseLogEvent.h"
#include "framework/OrinLog.h"
#include "platform/headless/HeadlessHarness.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/LocalAdNetworkHeadlessOverlay.h"
#include "platform/services/LocalAdNetworkInstaller.h"
#include "platform/services/NetworkReachabilityService.h"

namespace {

class AdsLocalNetworkTest : public ::testing::Test {
protected:
    // The game's ads settings with instant loads, the given fill rate and a forced LAN link.
    void Start(double fillRate) {
        Plume::AnalyticsClients::Clear();
        Plume::AnalyticsClients::Install(recorder);
        FirebaseLogEvent::ResetRunState();
        std::ifstream in(std::filesystem::path(WS_SOURCE_DIR) / "data/ads.json");
        nlohmann::json json = nlohmann::json::parse(in);
        json["localNetwork"]["initDelaySeconds"] = 0;
        json["localNetwork"]["loadDelaySeconds"] = 0;
        json["localNetwork"]["fillRate"] = fillRate;
        json["localNetwork"]["seed"] = 1;
        json["reachability"] = "lan";
        settingsFile = std::filesystem::temp_directory_path() /
                       ("ads-scenario-" + std::to_string(::getpid()) + ".json");
        std::ofstream(settingsFile) << json.dump();

        ScriptableAdsID::Load(settingsFile).InstallBindings(container);
        LocalAdNetworkInstaller(settingsFile, overlay).InstallBindings(container);
        // The player has won one level; everything else is the game's default wiring.
        AdsManager::Hooks hooks;
        hooks.maxLevelReached = [] { return 1; };
        container.BindInstance(std::make_shared<AdsManager::Hooks>(hooks));
        DIAds().InstallBindings(container);
        container.Build();
        network = &dynamic_cast<LocalAdNetwork&>(container.Resolve<IAdNetworkSdk>());
        reachability =
            &dynamic_cast<NetworkReachabilityService&>(container.Resolve<INetworkReachability>());
        ads = &container.Resolve<AdsManager>();
        ads->SetDurationShowInterFromInter(20);
        ads->SetDurationShowInterFromVideo(30);
        Pump();
    }
    void TearDown() override {
        std::filesystem::remove(settingsFile);
        Plume::AnalyticsClients::Clear();
        FirebaseLogEvent::ResetRunState();
        Orin::Core::OrinLog::SetDiagnosticsEnabled(false);
    }
    // Lets the network's thread deliver and the frames run what it posted, a few rounds deep.
    void Pump() {
        for (int i = 0; i < 4; ++i) {
            network->WaitIdle();
            harness.RunFrames(1);
        }
    }
    int EventCount(const std::string& name) const {
        int n = 0;
        for (const auto& e : recorder->Events()) n += e.name == name;
        return n;
    }

    HeadlessHarness harness;
    LocalAdNetworkHeadlessOverlay overlay;
    std::filesystem::path settingsFile;
    std::shared_ptr<Plume::AnalyticsRecorder> recorder =
        std::make_shared<Plume::AnalyticsRecorder>();
    DIContainer container;  // after the overlay: it goes first
    LocalAdNetwork* network = nullptr;
    NetworkReachabilityService* reachability = nullptr;
    AdsManager* ads = nullptr;
};

TEST_F(AdsLocalNetworkTest, StartsTheNetworkAndPutsUpTheBanner) {
    Start(1);
    EXPECT_TRUE(network->Initialized());
    EXPECT_TRUE(network->MediationConsent());
    EXPECT_TRUE(overlay.BannerVisible());
    EXPECT_EQ(EventCount("ad_banner_load"), 1);
    EXPECT_EQ(EventCount("ad_inter_load"), 1);
    EXPECT_EQ(EventCount("state_ad"), 1) << "the video's successful load";
}

enum class Outcome {
    InterClosed,
    InterNoFill,
    VideoWatched,
    VideoClosedEarly,
    VideoNoFill,
    VideoOffline
};

struct FlowCase {
    const char* name;
    Outcome outcome;
    int completions;  // interstitial continuations, or rewards
    int pauseAfter;   // the pause armed by the flow
};

void PrintTo(const FlowCase& c, std::ostream* os) {
    *os << c.name;
}

class AdsLocalNetworkFlowTest : public AdsLocalNetworkTest,
                                public ::testing::WithParamInterface<FlowCase> {};

TEST_P(AdsLocalNetworkFlowTest, DrivesTheFlowToItsOutcome) {
    const FlowCase& c = GetParam();
    const bool noFill = c.outcome == Outcome::InterNoFill || c.outcome == Outcome::VideoNoFill;
    Start(noFill ? 0 : 1);
    int completions = 0;
    switch (c.outcome) {
        case Outcome::InterClosed:
        case Outcome::InterNoFill:
            ads->ShowInter([&] { ++completions; });
            if (c.outcome == Outcome::InterClosed) {
                ASSERT_NE(overlay.Current(), nullptr);
                Pump();
                EXPECT_EQ(completions, 0) << "the flow waits for the player";
                EXPECT_EQ(EventCount("ad_inter_show"), 1);
                overlay.CloseNow();
            }
            Pump();
            EXPECT_EQ(ads->TimeCountFromInter() > 0 ? 20 : 0, c.pauseAfter);
            break;
        case Outcome::VideoWatched:
        case Outcome::VideoClosedEarly:
        case Outcome::VideoNoFill:
        case Outcome::VideoOffline:
            if (c.outcome == Outcome::VideoOffline)
                reachability->Force(NetworkReachability::NotReachable);
            ads->ShowVideo([&] { ++completions; });
            if (c.outcome == Outcome::VideoWatched || c.outcome == Outcome::VideoClosedEarly) {
                ASSERT_NE(overlay.Current(), nullptr);
                EXPECT_EQ(overlay.Current()->AdKind(), IAdOverlaySession::Kind::Rewarded);
                if (c.outcome == Outcome::VideoWatched)
                    overlay.WatchToEnd();
                else
                    overlay.CloseNow();
            } else {
                EXPECT_EQ(overlay.Current(), nullptr);
            }
            Pump();
            EXPECT_EQ(ads->TimeCountFromVideo() > 0 ? 30 : 0, c.pauseAfter);
            break;
    }
    EXPECT_EQ(completions, c.completions);
    // Whatever happened, a later request finds the network loading again, and nothing repeats.
    Pump();
    EXPECT_EQ(completions, c.completions);
    EXPECT_EQ(overlay.Current(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, AdsLocalNetworkFlowTest,
    ::testing::Values(FlowCase{"InterstitialClosed", Outcome::InterClosed, 1, 20},
                      FlowCase{"InterstitialNotFilled", Outcome::InterNoFill, 1, 0},
                      FlowCase{"VideoWatchedToTheEnd", Outcome::VideoWatched, 1, 30},
                      FlowCase{"VideoClosedEarly", Outcome::VideoClosedEarly, 0, 30},
                      FlowCase{"VideoNotFilled", Outcome::VideoNoFill, 0, 0},
                      FlowCase{"VideoOffline", Outcome::VideoOffline, 0, 0}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(AdsLocalNetworkTest, AClosedInterstitialIsReplacedAndTheNextChanceWaitsOutThePause) {
    Start(1);
    int completions = 0;
    ads->ShowInter([&] { ++completions; });
    overlay.CloseNow();
    Pump();
    ASSERT_EQ(completions, 1);
    EXPECT_TRUE(ads->Networks().front()->IsInter()) << "a replacement loaded after the close";
    ads->ShowInter([&] { ++completions; });
    EXPECT_EQ(completions, 2) << "refused during the pause, continued at once";
    EXPECT_EQ(overlay.Presented(), 1);
    harness.RunFrames(20 * 60);
    ads->ShowInter([&] { ++completions; });
    EXPECT_EQ(overlay.Presented(), 2);
    EXPECT_EQ(completions, 2);
    overlay.CloseNow();
    Pump();
    EXPECT_EQ(completions, 3);
}

}  // namespace
