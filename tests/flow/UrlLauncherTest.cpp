// The two-link launcher: the first link at once, the second a few frames later while the player
// is still here, one launch at a time, each reported.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/Analytics.h"
#include "analytics/AnalyticsClients.h"
#include "analytics/AnalyticsRecorder.h"
#include "analytics/AnalyticsTestSupport.h"
#include "engine/GameObject.h"
#include "flow/UrlLauncher.h"
#include "platform/headless/HeadlessHarness.h"

namespace {

class UrlLauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        Plume::AnalyticsClients::Install(analytics);
        sdk.ready = true;
        Plume::Analytics::SetSocialSdk(&sdk);
        harness.Build([&](Scene& scene) {
            launcher = &scene.Create("Link").Add<UrlLauncher>();
            launcher->analyticsEventTag = "MoreGames";
            launcher->firstUrl.android = "market://details?id=com.orin.other";
            launcher->secondUrl.android = "https://example.test/other";
        });
    }
    void TearDown() override {
        Plume::Analytics::SetSocialSdk(nullptr);
        Plume::Analytics::ClearCache();
        Plume::AnalyticsClients::Clear();
    }

    const std::vector<std::string>& Opened() { return harness.Platform().OpenedUrls(); }

    std::shared_ptr<Plume::AnalyticsRecorder> analytics =
        std::make_shared<Plume::AnalyticsRecorder>();
    analytics_test::FakeSocialSdk sdk;
    HeadlessHarness harness;
    UrlLauncher* launcher = nullptr;
};

TEST_F(UrlLauncherTest, OpensTheSecondLinkAfterItsFramesWhileThePlayerIsStillHere) {
    launcher->Launch();
    launcher->Launch();  // ignored while the first launch runs
    EXPECT_EQ(Opened(), (std::vector<std::string>{"market://details?id=com.orin.other"}));
    harness.RunFrames(9);
    EXPECT_EQ(Opened().size(), 1u);
    harness.RunFrames(2);
    EXPECT_EQ(Opened(), (std::vector<std::string>{"market://details?id=com.orin.other",
                                                  "https://example.test/other"}));
    EXPECT_FALSE(launcher->launching());
    ASSERT_EQ(analytics->Events().size(), 1u);
    EXPECT_EQ(analytics->Events()[0].name, "LaunchUrl");
    EXPECT_EQ(analytics->Events()[0].valueToSum, 1.0);
    EXPECT_EQ(analytics->Events()[0].parameters,
              (std::vector<Plume::AnalyticsParameter>{
                  Plume::AnalyticsParameter::Text("Tag", "MoreGames")}));
}

// The player left with the first link (real time ran on): the second is not opened.
TEST_F(UrlLauncherTest, LeavesTheSecondLinkWhenThePlayerWasAway) {
    launcher->Launch();
    harness.Platform().AdvanceRealTime(5);
    harness.RunFrames(12);
    EXPECT_EQ(Opened().size(), 1u);
    EXPECT_FALSE(launcher->launching());
}

}  // namespace
