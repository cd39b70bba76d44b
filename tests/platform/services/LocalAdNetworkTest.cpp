// The local ad network: fills by unit id and fill rate, delivers on its worker thread, shows its
// ads through the overlay, and reads its settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "framework/MainThreadQueue.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/LocalAdNetworkHeadlessOverlay.h"
#include "platform/services/NetworkReachabilityService.h"

namespace {

LocalAdNetworkSettings Instant(double fillRate) {
    LocalAdNetworkSettings settings;
    settings.testIds = {"test-app", "test-banner", "test-inter", "test-video"};
    settings.initDelaySeconds = 0;
    settings.loadDelaySeconds = 0;
    settings.fillRate = fillRate;
    settings.seed = 7;
    return settings;
}

// The test thread plays the main thread; Pump lets the worker finish and runs what it posted.
class LocalAdNetworkTest : public ::testing::Test {
protected:
    void Make(double fillRate) {
        network = std::make_unique<LocalAdNetwork>(
            Instant(fillRate), overlay,
            [this](std::function<void()> f) { main.DispatchToMainThread(std::move(f)); });
    }
    void Pump() {
        network->WaitIdle();
        main.RunPending();
    }
    void TearDown() override { network.reset(); }

    Orin::Core::MainThreadQueue main;
    LocalAdNetworkHeadlessOverlay overlay;
    std::unique_ptr<LocalAdNetwork> network;
    std::vector<std::string> events;
    std::mutex eventsLock;
    const std::thread::id mainThread = std::this_thread::get_id();
    int onMainThread = 0;

    std::function<void()> Note(const std::string& what) {
        return [this, what] {
            std::lock_guard guard(eventsLock);
            if (std::this_thread::get_id() == mainThread) ++onMainThread;
            events.push_back(what);
        };
    }
    std::function<void(const AdError&)> NoteError(const std::string& what) {
        return [this, what](const AdError& e) { Note(what + ": " + e.message)(); };
    }
    std::unique_ptr<IInterstitialAd> Interstitial(const std::string& id) {
        auto ad = network->CreateInterstitialAd(id);
        ad->SetEvents(
            {Note("loaded"), NoteError("failed"), Note("opening"), Note("closed"), Note("left")});
        return ad;
    }
    std::unique_ptr<IRewardedAd> Rewarded(const std::string& id) {
        auto ad = network->CreateRewardedAd(id);
        ad->SetEvents({Note("loaded"), NoteError("failed"), Note("opening"),
                       NoteError("failed to show"),
                       [this](const IRewardedAd::Reward&) { Note("earned")(); }, Note("closed")});
        return ad;
    }
};

struct FillCase {
    const char* name;
    const char* unitId;
    double fillRate;
    const char* result;
};

class LocalAdNetworkFillTest : public LocalAdNetworkTest,
                               public ::testing::WithParamInterface<FillCase> {};

TEST_P(LocalAdNetworkFillTest, LoadsOnTheWorkerThreadByUnitIdAndFillRate) {
    Make(GetParam().fillRate);
    auto ad = Interstitial(GetParam().unitId);
    ad->LoadAd({});
    Pump();
    EXPECT_EQ(events, std::vector<std::string>{GetParam().result});
    EXPECT_EQ(onMainThread, 0) << "callbacks come on the network's own thread";
    EXPECT_EQ(ad->IsLoaded(), std::string(GetParam().result) == "loaded");
}

INSTANTIATE_TEST_SUITE_P(
    Units, LocalAdNetworkFillTest,
    ::testing::Values(FillCase{"TestIdFillsEvenWithNoFill", "test-inter", 0, "loaded"},
                      FillCase{"FullFill", "inter-1", 1, "loaded"},
                      FillCase{"NoFill", "inter-1", 0, "failed: no fill"},
                      FillCase{"EmptyId", "", 1, "failed: invalid ad unit id"}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(LocalAdNetworkTest, FillRateServesAboutThatShare) {
    Make(0.3);
    int filled = 0;
    constexpr int kLoads = 2000;
    std::vector<std::unique_ptr<IInterstitialAd>> ads;
    for (int i = 0; i < kLoads; ++i) {
        ads.push_back(Interstitial("inter-1"));
        ads.back()->LoadAd({});
    }
    Pump();
    for (const auto& ad : ads) filled += ad->IsLoaded();
    EXPECT_NEAR(filled / double(kLoads), 0.3, 0.05);
    EXPECT_EQ(network->LoadRequests(), static_cast<std::uint64_t>(kLoads));
}

TEST_F(LocalAdNetworkTest, AnInterstitialShowsOnceAndClosesOnce) {
    Make(1);
    auto ad = Interstitial("test-inter");
    ad->LoadAd({});
    Pump();
    ad->Show();
    ASSERT_NE(overlay.Current(), nullptr);
    EXPECT_EQ(overlay.Current()->AdKind(), IAdOverlaySession::Kind::Interstitial);
    EXPECT_TRUE(overlay.Current()->IsTestAd());
    EXPECT_EQ(overlay.Current()->Seconds(), network->Settings().interstitialClosableAfterSeconds);
    EXPECT_FALSE(ad->IsLoaded()) << "an interstitial shows once";
    ad->Show();  // ignored: nothing is ready
    overlay.CloseNow();
    Pump();
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"}));
    EXPECT_EQ(overlay.Presented(), 1);
}

TEST_F(LocalAdNetworkTest, ARewardedAdRewardsOnlyAtItsEnd) {
    Make(1);
    struct Case {
        bool watch;
        std::vector<std::string> after;
    };
    for (const Case& c :
         {Case{true, {"opening", "earned", "closed"}}, Case{false, {"opening", "closed"}}}) {
        events.clear();
        auto ad = Rewarded("video-1");
        ad->LoadAd({});
        Pump();
        ad->Show();
        ASSERT_NE(overlay.Current(), nullptr);
        EXPECT_EQ(overlay.Current()->AdKind(), IAdOverlaySession::Kind::Rewarded);
        if (c.watch)
            overlay.WatchToEnd();
        else
            overlay.CloseNow();
        Pump();
        std::vector<std::string> expected{"loaded"};
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(events, expected) << "watched " << c.watch;
    }
    // Shown when not ready: the network says so and nothing opens.
    events.clear();
    auto empty = Rewarded("video-1");
    empty->Show();
    Pump();
    EXPECT_EQ(events, std::vector<std::string>{"failed to show: ad not ready"});
}

TEST_F(LocalAdNetworkTest, ASessionIgnoresReportsAfterItsClose) {
    Make(1);
    auto ad = Rewarded("video-1");
    ad->LoadAd({});
    Pump();
    ad->Show();
    IAdOverlaySession* current = overlay.Current();
    ASSERT_NE(current, nullptr);
    current->Close();
    current->Close();
    current->ReachedEnd();  // too late: closed early
    Pump();
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(LocalAdNetworkTest, TheBannerShowsWhenLoadedAndReportsTaps) {
    Make(1);
    auto banner = network->CreateBannerView("banner-1", AdSize::AnchoredAdaptiveFullWidth,
                                            AdPosition::Bottom);
    banner->SetEvents({Note("loaded"), NoteError("failed"), Note("opening")});
    banner->LoadAd({});
    Pump();
    EXPECT_TRUE(overlay.BannerVisible()) << "a loaded banner is displayed at once";
    EXPECT_EQ(overlay.BannerUnitId(), "banner-1");
    overlay.TapBanner();
    overlay.TapBanner();
    Pump();
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "opening"}));
    banner->Hide();
    EXPECT_FALSE(overlay.BannerVisible());
    banner->Show();
    EXPECT_TRUE(overlay.BannerVisible());
    banner->Destroy();
    EXPECT_FALSE(overlay.BannerVisible());
    overlay.TapBanner();
    Pump();
    EXPECT_EQ(events.size(), 3u) << "a destroyed banner reports nothing";
}

TEST_F(LocalAdNetworkTest, InitialisesOnTheWorkerAndRunsUpdatesOnTheMainThread) {
    Make(1);
    bool updated = false;
    network->Initialize([this, &updated] {
        Note("initialised")();
        network->ExecuteInUpdate([&updated] { updated = true; });
    });
    network->WaitIdle();
    EXPECT_TRUE(network->Initialized());
    EXPECT_FALSE(updated) << "waits for the main thread";
    main.RunPending();
    EXPECT_TRUE(updated);
    EXPECT_EQ(onMainThread, 0);
}

std::filesystem::path WriteSettings(const std::string& name, const std::string& text) {
    const auto path =
        std::filesystem::temp_directory_path() / ("local-ad-network-" + name + ".json");
    std::ofstream(path) << text;
    return path;
}

TEST(LocalAdNetworkSettingsTest, ReadsTheGameFileAndRejectsBadValuesNamingTheFile) {
    const auto game =
        LocalAdNetworkSettings::Load(std::filesystem::path(WS_SOURCE_DIR) / "data/ads.json");
    EXPECT_FALSE(game.testIds.IdInter.empty());
    EXPECT_GE(game.fillRate, 0);
    EXPECT_LE(game.fillRate, 1);

    const auto missing = LocalAdNetworkSettings::Load("/nonexistent/ads.json");
    EXPECT_EQ(missing.fillRate, LocalAdNetworkSettings{}.fillRate);

    for (const char* bad : {"not json", R"({"localNetwork": {"fillRate": 1.5}})",
                            R"({"localNetwork": {"loadDelaySeconds": "soon"}})",
                            R"({"localNetwork": {"seed": -1}})", R"({"localNetwork": 3})"}) {
        const auto path = WriteSettings("bad", bad);
        try {
            LocalAdNetworkSettings::Load(path);
            ADD_FAILURE() << "accepted " << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
        }
        std::filesystem::remove(path);
    }
}

TEST(NetworkReachabilityTest, TheSettingForcesTheAnswerOrLeavesItToTheSystem) {
    struct Case {
        const char* text;
        std::optional<NetworkReachability> forced;
    };
    for (const Case& c : {Case{"offline", NetworkReachability::NotReachable},
                          Case{"lan", NetworkReachability::ReachableViaLocalAreaNetwork},
                          Case{"carrier", NetworkReachability::ReachableViaCarrierDataNetwork},
                          Case{"auto", std::nullopt}}) {
        const auto path =
            WriteSettings("reach", std::string(R"({"reachability": ")") + c.text + "\"}");
        const NetworkReachabilityService service = NetworkReachabilityService::FromSettings(path);
        const NetworkReachability system = NetworkReachabilityService::HasNonLoopbackInterfaceUp()
                                               ? NetworkReachability::ReachableViaLocalAreaNetwork
                                               : NetworkReachability::NotReachable;
        EXPECT_EQ(service.InternetReachability(), c.forced.value_or(system)) << c.text;
        std::filesystem::remove(path);
    }
    const auto bad = WriteSettings("reach-bad", R"({"reachability": "wifi"})");
    EXPECT_THROW(NetworkReachabilityService::FromSettings(bad), std::runtime_error);
    std::filesystem::remove(bad);
}

}  // namespace
