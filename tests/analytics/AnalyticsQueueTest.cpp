// Social events: queued while the social SDK is missing or not ready, sent in order once it is.
#include "analytics/Analytics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/AnalyticsLogger.h"
#include "analytics/AnalyticsTestSupport.h"
#include "analytics/MyAnalytics.h"

namespace {

using analytics_test::AnalyticsStoreFixture;
using analytics_test::FakeSocialSdk;
using Plume::Analytics;
using Plume::AnalyticsParameter;

class SocialQueueTest : public AnalyticsStoreFixture {
protected:
    // Three events of different shapes, raised in this order.
    static void RaiseThree() {
        Plume::MyAnalytics::Facebook_Complete_Level();
        Analytics::LogEvent("LaunchUrl", "Tag", "more_games", 1);
        Analytics::LogSE_Rating(4, 5);
    }
    FakeSocialSdk sdk;
};

TEST_F(SocialQueueTest, EventsBeforeTheSdkIsReadyWaitAndLeaveInOrderOnFlush) {
    RaiseThree();  // no SDK at all
    Analytics::SetSocialSdk(&sdk);
    Analytics::LogSE_AchievedLevel(12);  // an SDK that is not initialised yet
    EXPECT_TRUE(recorder->Events().empty());
    ASSERT_EQ(Analytics::cachedFacebookAnalytics().size(), 4u);

    Analytics::FlushFacebookCache();  // still not ready: nothing may be lost
    EXPECT_EQ(Analytics::cachedFacebookAnalytics().size(), 4u);

    sdk.ready = true;
    Analytics::FlushFacebookCache();
    EXPECT_TRUE(Analytics::cachedFacebookAnalytics().empty());
    EXPECT_EQ(Names(), (std::vector<std::string>{"complete_level", "LaunchUrl", "fb_mobile_rate",
                                                 "fb_mobile_level_achieved"}));
    const auto& events = recorder->Events();
    EXPECT_EQ(events[1].parameters,
              (std::vector<AnalyticsParameter>{AnalyticsParameter::Text("Tag", "more_games")}));
    EXPECT_EQ(events[2].valueToSum, 4.0);
    EXPECT_EQ(events[2].parameters,
              (std::vector<AnalyticsParameter>{AnalyticsParameter::Int("fb_max_rating_value", 5)}));
    EXPECT_EQ(events[3].parameters,
              (std::vector<AnalyticsParameter>{AnalyticsParameter::Text("fb_level", "12")}));
    for (const auto& event : events) EXPECT_EQ(event.service, "facebook");
}

TEST_F(SocialQueueTest, AReadySdkSendsAtOnceAndNothingWaitingIsOvertaken) {
    Analytics::LogSE_CompleteTutorial(true);
    Analytics::SetSocialSdk(&sdk);
    sdk.ready = true;
    Analytics::LogSE_CompleteAchievement("first win");
    EXPECT_TRUE(Analytics::cachedFacebookAnalytics().empty());
    ASSERT_EQ(Names(), (std::vector<std::string>{"fb_mobile_tutorial_completion",
                                                 "fb_mobile_achievement_unlocked"}));
    EXPECT_EQ(recorder->Events()[0].parameters,
              (std::vector<AnalyticsParameter>{AnalyticsParameter::Int("fb_success", 1)}));
    EXPECT_EQ(
        recorder->Events()[1].parameters,
        (std::vector<AnalyticsParameter>{AnalyticsParameter::Text("fb_description", "first win")}));
}

TEST_F(SocialQueueTest, TheLoggerComponentSendsItsEventWithItsValue) {
    Analytics::SetSocialSdk(&sdk);
    sdk.ready = true;
    Plume::AnalyticsLogger logger;
    logger.eventName = "shop_opened";
    logger.valueToSum = 2.5f;
    logger.LogEvent();
    ASSERT_EQ(Names(), std::vector<std::string>{"shop_opened"});
    EXPECT_EQ(recorder->Events()[0].valueToSum, 2.5);
    EXPECT_TRUE(recorder->Events()[0].parameters.empty());
}

}  // namespace
