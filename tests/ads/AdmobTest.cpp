// The network adapter: SDK events reach game code once, on the main thread, in order; repeated
// events and those of a destroyed ad run nothing, a dropped video's still do; load results and
// diagnostics.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ads/Admob.h"
#include "analytics/KeyLogEvent.h"
#include "framework/OrinLog.h"
#include "persistence/SaveStore.h"
#include "support/AdsTestSupport.h"

using Orin::Core::Architecture::Helper::MainThreadHelper;

namespace {

class AdmobTest : public ::testing::Test {
protected:
    void SetUp() override {
        Plume::AnalyticsClients::Clear();
        Plume::AnalyticsClients::Install(recorder);
        FirebaseLogEvent::ResetRunState();
        folder =
            std::filesystem::temp_directory_path() /
            ("admob-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        store = std::make_unique<SaveStore>(folder);
        KeyLogEvent::SetStore(store.get());
        helper = &MainThreadHelper::Instance();
        admob = std::make_unique<Admob>(
            false, IDAds{"app", "banner", "inter", "video"}, 1, sdk,
            [h = helper](std::function<void()> f) { h->DispatchToMainThread(std::move(f)); });
        admob->InitAdsAdmob();
        sdk.initComplete();
        harness.RunFrames(1);
    }
    void TearDown() override {
        admob.reset();
        KeyLogEvent::SetStore(nullptr);
        store.reset();
        std::filesystem::remove_all(folder);
        Plume::AnalyticsClients::Clear();
        FirebaseLogEvent::ResetRunState();
    }
    int EventCount(const std::string& name) const {
        int n = 0;
        for (const auto& e : recorder->Events()) n += e.name == name;
        return n;
    }

    HeadlessHarness harness;
    FakeAdSdk sdk;
    std::shared_ptr<Plume::AnalyticsRecorder> recorder =
        std::make_shared<Plume::AnalyticsRecorder>();
    std::filesystem::path folder;
    std::unique_ptr<SaveStore> store;
    MainThreadHelper* helper = nullptr;
    std::unique_ptr<Admob> admob;
};

TEST_F(AdmobTest, ClosingAnInterstitialRunsTheCallerThenReloadsThenCounts) {
    std::vector<std::string> order;
    sdk.Inter().loaded = true;
    admob->ShowInter([&] {
        order.push_back("close with " + std::to_string(sdk.inters.size()) + " interstitial(s), " +
                        std::to_string(KeyLogEvent::numViewAds()) + " view(s)");
    });
    sdk.Inter().inter.closed();
    EXPECT_TRUE(order.empty()) << "nothing runs before the main thread's frame";
    harness.RunFrames(1);
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0], "close with 1 interstitial(s), 0 view(s)");
    EXPECT_EQ(sdk.inters.size(), 2u) << "a replacement is requested after the close";
    EXPECT_TRUE(sdk.inters.front()->destroyed);
    EXPECT_EQ(KeyLogEvent::numViewAds(), 1) << "the view is counted last";
}

// Asked again and again while a load is on its way (a chance at every level's end, faster than a
// load takes), the adapter lets that load finish instead of starting a new one each time.
TEST_F(AdmobTest, AnInterstitialLoadOnItsWayIsNotReplacedByLaterAsks) {
    ASSERT_EQ(sdk.inters.size(), 1u) << "the start requests one";
    for (int i = 0; i < 3; ++i) admob->LoadInter();
    EXPECT_EQ(sdk.inters.size(), 1u);
    EXPECT_FALSE(sdk.inters.front()->destroyed);
    sdk.Inter().inter.failedToLoad({"no fill"});
    harness.RunFrames(1);
    admob->LoadInter();
    EXPECT_EQ(sdk.inters.size(), 2u) << "after the failure, a new request";
}

// Events that must not run their work a second time, each with how often the work may run.
struct RepeatCase {
    const char* name;
    bool video;  // which format is on show (the two share the close handler)
    std::function<void(FakeAdSdk&, Admob&)> script;
    int closes;
    int rewards;
    int views;     // ad views counted
    int requests;  // SDK objects of the format made, the first one included
};

void PrintTo(const RepeatCase& c, std::ostream* os) {
    *os << c.name;
}

class AdmobRepeatTest : public AdmobTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(AdmobRepeatTest, RunsNothingTwice) {
    int closes = 0;
    int rewards = 0;
    sdk.Inter().loaded = true;
    sdk.Video().loaded = true;
    if (GetParam().video) {
        admob->ShowVideo([&] { ++closes; }, [&] { ++rewards; });
    } else {
        admob->ShowInter([&] { ++closes; });
    }
    GetParam().script(sdk, *admob);
    harness.RunFrames(2);
    EXPECT_EQ(closes, GetParam().closes);
    EXPECT_EQ(rewards, GetParam().rewards);
    EXPECT_EQ(KeyLogEvent::numViewAds(), GetParam().views);
    EXPECT_EQ(GetParam().video ? sdk.videos.size() : sdk.inters.size(),
              static_cast<std::size_t>(GetParam().requests));
}

INSTANTIATE_TEST_SUITE_P(
    Events, AdmobRepeatTest,
    ::testing::Values(RepeatCase{"InterstitialClosedTwice", false,
                                 [](FakeAdSdk& s, Admob&) {
                                     s.Inter().inter.closed();
                                     s.Inter().inter.closed();
                                 },
                                 1, 0, 1, 2},
                      RepeatCase{"ClosedArrivesForAReplacedInterstitial", false,
                                 [](FakeAdSdk& s, Admob& a) {
                                     auto old = s.inters.front();
                                     a.LoadInter();  // not loaded any more after its show: replaced
                                     old->inter.closed();
                                 },
                                 0, 0, 0, 2},
                      RepeatCase{"RewardEarnedTwice", true,
                                 [](FakeAdSdk& s, Admob&) {
                                     s.Video().video.userEarnedReward({"reward", 1});
                                     s.Video().video.userEarnedReward({"reward", 1});
                                 },
                                 0, 1, 1, 1},
                      RepeatCase{"RewardAndCloseRepeatedAfterTheReplacement", true,
                                 [](FakeAdSdk& s, Admob&) {
                                     auto video = s.videos.front();
                                     video->video.userEarnedReward({"reward", 1});
                                     video->video.closed();
                                     video->video.closed();
                                     video->video.userEarnedReward({"reward", 1});
                                 },
                                 1, 1, 1, 2},
                      // A video on show is dropped, not destroyed: its events still count.
                      RepeatCase{"RewardAndCloseOfAVideoReplacedWhileOnShow", true,
                                 [](FakeAdSdk& s, Admob& a) {
                                     auto shown = s.videos.front();
                                     a.LoadVideo();  // not loaded any more after its show
                                     shown->video.userEarnedReward({"reward", 1});
                                     shown->video.closed();
                                     shown->video.closed();
                                     shown->video.userEarnedReward({"reward", 1});
                                 },
                                 1, 1, 1, 3}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(AdmobTest, TenThousandCallbacksFromEightThreadsRunOnceOnTheMainThreadInOrder) {
    constexpr int kThreads = 8;
    constexpr int kEach = 1250;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::vector<int>> ran(kThreads);
    int offMainThread = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                helper->DispatchToMainThread([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMainThread;
                    ran[t].push_back(i);
                });
                sdk.Banner().banner.opening();  // the adapter's own path: one report per tap
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(EventCount("ad_banner_show"), 0) << "reports wait for the main thread";
    harness.RunFrames(1);
    EXPECT_EQ(offMainThread, 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(ran[t].size(), static_cast<std::size_t>(kEach)) << "thread " << t;
        for (int i = 0; i < kEach; ++i) ASSERT_EQ(ran[t][i], i) << "thread " << t;
    }
    EXPECT_EQ(EventCount("ad_banner_show"), kThreads * kEach);
    harness.RunFrames(1);
    EXPECT_EQ(EventCount("ad_banner_show"), kThreads * kEach) << "nothing runs twice";
}

TEST_F(AdmobTest, LoadFailuresReachAnalyticsOrTheNextNetwork) {
    for (const bool withFallback : {false, true}) {
        recorder->Clear();
        int fallbacks = 0;
        admob->SetActionLoadAnotherAds(
            withFallback ? std::function<void()>([&] { ++fallbacks; }) : nullptr, nullptr);
        admob->LoadInter();
        sdk.Inter().inter.failedToLoad({"no fill"});
        harness.RunFrames(1);
        ASSERT_FALSE(recorder->Events().empty());
        const auto& state = recorder->Events().front();
        EXPECT_EQ(state.name, "state_ad");
        ASSERT_EQ(state.parameters.size(), 1u);
        EXPECT_EQ(state.parameters[0].name, "Inter1");
        EXPECT_EQ(state.parameters[0].value, Plume::AnalyticsValue(std::string("False")));
        EXPECT_EQ(EventCount("ad_inter_load"), withFallback ? 0 : 1);
        EXPECT_EQ(fallbacks, withFallback ? 1 : 0);
    }
    // Only the banner's first result of the run is reported.
    sdk.Banner().banner.failedToLoad({"no fill"});
    harness.RunFrames(1);
    admob->LoadBanner();
    sdk.Banner().banner.loaded();
    harness.RunFrames(1);
    EXPECT_EQ(EventCount("ad_banner_load"), 1);
}

TEST(AdmobDiagnosticsTest, LogsOnlyInTestAdsModeAndAsksForAnAdWhenNoneExists) {
    for (const bool testAds : {false, true}) {
        HeadlessHarness harness;
        std::vector<std::string> lines;
        Orin::Core::OrinLog::SetSink([&](Orin::Core::LogLevel level, std::string_view line) {
            if (level == Orin::Core::LogLevel::Diagnostic) lines.emplace_back(line);
        });
        FakeAdSdk sdk;
        FakeReachability reachability;
        AdsManager ads({testAds, {"app", "banner", "inter", "video"}, {}}, sdk, reachability);
        // Before the network has started nothing exists: the question itself requests one.
        int completions = 0;
        EXPECT_EQ(ads.GetOrderShowInter([&] { ++completions; }), nullptr);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(sdk.inters.size(), 1u)
            << "made on the spot; the load-again request leaves that load to finish";
        if (testAds) {
            EXPECT_EQ(lines, (std::vector<std::string>{"inter nulllllllllllllllllllll",
                                                       "state inter       False"}));
        } else {
            EXPECT_TRUE(lines.empty());
        }
        Orin::Core::OrinLog::SetSink({});
        Orin::Core::OrinLog::SetDiagnosticsEnabled(false);
    }
}

}  // namespace
