// The analytics catalogue: names, typed parameters, follow-up events, milestones and one-shots.
#include "analytics/FirebaseLogEvent.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "analytics/AnalyticsTestSupport.h"
#include "analytics/KeyLogEvent.h"

namespace {

using analytics_test::AnalyticsStoreFixture;
using Plume::AnalyticsParameter;
using F = FirebaseLogEvent;

AnalyticsParameter I(const char* name, std::int64_t value) {
    return AnalyticsParameter::Int(name, value);
}
AnalyticsParameter T(const char* name, const char* value) {
    return AnalyticsParameter::Text(name, value);
}

struct Sent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
};

struct CatalogueCase {
    const char* label;
    std::function<void()> call;
    std::vector<Sent> expected;
};
void PrintTo(const CatalogueCase& c, std::ostream* os) {
    *os << c.label;
}

class CatalogueTest : public AnalyticsStoreFixture,
                      public ::testing::WithParamInterface<CatalogueCase> {};

TEST_P(CatalogueTest, SendsItsEventsWithTypedParametersInOrder) {
    GetParam().call();
    const auto& events = recorder->Events();
    ASSERT_EQ(events.size(), GetParam().expected.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(GetParam().expected[i].name);
        EXPECT_EQ(events[i].service, "firebase");
        EXPECT_EQ(events[i].name, GetParam().expected[i].name);
        // The variant compares the type too: an integer never equals its decimal text.
        EXPECT_EQ(events[i].parameters, GetParam().expected[i].parameters);
        EXPECT_FALSE(events[i].valueToSum.has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Events, CatalogueTest,
    ::
        testing::
            Values(CatalogueCase{"LevelStart",
                                 [] { F::LogEventALevelStart(7); },
                                 {{"level_start", {I("level_name", 7)}}}},
                   CatalogueCase{"ResetIsFollowedByOneStart",
                                 [] { F::LogEventResetLevel(7); },
                                 {{"level_reset", {I("level_name", 7)}},
                                  {"level_start", {I("level_name", 7)}}}},
                   CatalogueCase{"EndLevel",
                                 [] { F::LogEventEndLevel(4, 115); },
                                 {{"level_end", {I("level_name", 4), I("play_time", 115)}}}},
                   CatalogueCase{"EndLevelWithItsPours",
                                 [] {
                                     F::LogEventEndLevel(4, 115, F::LevelPours{18, 15});
                                 },
                                 {{"level_end",
                                   {I("level_name", 4), I("play_time", 115), I("pours", 18),
                                    I("pours_best", 15)}}}},
                   CatalogueCase{
                       "EndLevelWithoutABest",
                       [] {
                           F::LogEventEndLevel(4, 115, F::LevelPours{18, std::nullopt});
                       },
                       {{"level_end", {I("level_name", 4), I("play_time", 115), I("pours", 18)}}}},
                   CatalogueCase{"DailyStart",
                                 [] { F::LogEventDailyStart("2027-01-03", 4); },
                                 {{"daily_start", {T("date", "2027-01-03"), I("streak", 4)}}}},
                   CatalogueCase{"DailyCompleteWithItsBest",
                                 [] { F::LogEventDailyComplete("2027-01-03", 21, 19, 5); },
                                 {{"daily_complete",
                                   {T("date", "2027-01-03"), I("pours", 21), I("best", 19),
                                    I("streak", 5)}}}},
                   CatalogueCase{
                       "DailyCompleteWithoutABest",
                       [] { F::LogEventDailyComplete("2027-01-03", 21, std::nullopt, 1); },
                       {{"daily_complete",
                         {T("date", "2027-01-03"), I("pours", 21), I("streak", 1)}}}},
                   CatalogueCase{"Undo",
                                 [] { F::LogEventLevelUndo(9); },
                                 {{"level_undo", {I("level_name", 9)}}}},
                   CatalogueCase{"HintUsed",
                                 [] { F::LogEventHintUsed(12, "video"); },
                                 {{"hint_used", {I("level_name", 12), T("hint_paid", "video")}}}},
                   CatalogueCase{
                       "RateShowSendsTheImpressionAsInteger",
                       [] { F::LogEventPositionShowRate(F::PositionRate::Menu, 3); },
                       {{"rate_show", {I("rate_impression", 3), T("rate_position", "Menu")}}}},
                   CatalogueCase{"RateNotNow",
                                 [] { F::LogEventUserDontRate(F::PositionRate::GamePlay, 2); },
                                 {{"rate_notNow",
                                   {I("rate_impression", 2), T("rate_position", "GamePlay")}}}},
                   CatalogueCase{"RateSubmitSendsTheImpressionAsText",
                                 [] { F::LogEventUserSubmitRate(5, 3); },
                                 {{"rate_submit", {T("rate_impression", "3"), I("rate_star", 5)}}}},
                   CatalogueCase{"VideoImpression",
                                 [] {
                                     F::LogEventShowPositionVideoImpression(
                                         F::PositionShownVideo::AddTube);
                                 },
                                 {{"ad_video_impression", {T("ad_video_position", "AddTube")}}}},
                   CatalogueCase{
                       "VideoShow",
                       [] { F::LogEventShowPositionVideoShow(F::PositionShownVideo::Undo); },
                       {{"ad_video_show", {T("ad_video_position", "Undo")}}}},
                   CatalogueCase{
                       "VideoReward",
                       [] {
                           F::LogEventShowPositionVideoReward(
                               F::PositionShownVideo::PopupHalloween,
                               F::TypeRewardVideo::ComboThemeHalloween);
                       },
                       {{"ad_video_reward",
                         {T("ad_video_position", "PopupHalloween"),
                          T("ad_video_rewardType", "ComboThemeHalloween")}}}},
                   // Without a services root the interstitial position is its starting value.
                   CatalogueCase{
                       "InterLoadWithoutRoot",
                       [] { F::LogEventStateLoadInter(F::StateLoadAds::Fail); },
                       {{"ad_inter_load",
                         {T("ad_inter_position", "Reset"), T("ad_inter_load_result", "Fail")}}}},
                   CatalogueCase{"BannerShow",
                                 [] { F::LogEventPositionShownBanner(); },
                                 {{"ad_banner_show", {T("ad_banner_position", "bottom")}}}},
                   CatalogueCase{
                       "ScreenViewTime",
                       [] { F::LogEventScreenViewTime("shop", 20); },
                       {{"screen_view_time", {T("screen_name", "shop"), I("screen_time", 20)}}}},
                   CatalogueCase{"LevelViewTime",
                                 [] { F::LogEventLevelViewTime(12, 95); },
                                 {{"level_view_time", {I("level_name", 12), I("level_time", 95)}}}},
                   CatalogueCase{
                       "SpendIsFollowedByTheVirtualCurrencyEvent",
                       [] { F::LogEventEconomySpend(F::PosUseCoin::RandomTheme, 1000); },
                       {{"economy_spend",
                         {T("economy_spend_position", "RandomTheme"),
                          T("economy_spend_type", "coin"), I("economy_spend_value", 1000)}},
                        {"spend_virtual_currency",
                         {T("item_name", "RandomTheme"), T("virtual_currency_name", "coin"),
                          I("value", 1000)}}}},
                   CatalogueCase{
                       "EarnIsFollowedByTheVirtualCurrencyEvent",
                       [] { F::LogEventEconomyEarn(F::PosErnCoin::WatchVideoInShopTube, 300); },
                       {{"economy_earn",
                         {T("economy_earn_position", "WatchVideoInShopTube"),
                          T("economy_earn_type", "coin"), I("economy_earn_value", 300)}},
                        {"earn_virtual_currency",
                         {T("virtual_currency_name", "coin"), I("value", 300)}}}},
                   CatalogueCase{
                       "SoundOff", [] { F::LogEventTurOffSound(); }, {{"setting_sound_off", {}}}},
                   CatalogueCase{"VibrateOn",
                                 [] { F::LogEventTurOnVibration(); },
                                 {{"setting_vibrate_on", {}}}},
                   CatalogueCase{"PopupHalloween",
                                 [] { F::LogEventScreenPopupHalloween(); },
                                 {{"screen_view_popup_halloween", {}}}},
                   CatalogueCase{
                       "TubeUnlock",
                       [] { F::LogEventOnClickUnlockRandomTube(4, 3, 600, F::TypeTheme::Halloween); },
                       {{"shop_tube_unlock_random",
                         {I("tube_id", 4), T("tube_type", "Halloween"), I("unlock_times", 3),
                          I("play_time", 600)}}}},
                   CatalogueCase{
                       "ThemeUnlock",
                       [] { F::LogEventOnClickUnlockRandomTheme(2, 1, 45, F::TypeTheme::Common); },
                       {{"shop_theme_unlock_random",
                         {I("theme_id", 2), T("theme_type", "Common"), I("unlock_times", 1),
                          I("play_time", 45)}}}},
                   CatalogueCase{"ThemeSelected",
                                 [] { F::LogEventOnClickSelectTheme(6); },
                                 {{"shop_theme_selected", {I("theme_id", 6)}}}}),
    [](const auto& param) { return std::string(param.param.label); });

using LevelEventsTest = AnalyticsStoreFixture;

// Two restarts and one undo on the way to winning level 15.
TEST_F(LevelEventsTest, WinReportsTheTotalsSinceTheLastWinThenClearsThem) {
    const int level = 15;
    F::LogEventALevelStart(level);
    for (int restart = 0; restart < 2; ++restart) {
        KeyLogEvent::AddInt(KeyLogEvent::RESET_TOTAL);
        F::LogEventResetLevel(level);
    }
    KeyLogEvent::AddInt(KeyLogEvent::UNDO_TOTAL);
    EXPECT_EQ(F::TimesPlayALevel(), 3);
    recorder->Clear();

    F::LogEventLevelPlayTime(level);
    F::LogEventResetTotal(level);
    F::LogEventLevelUndoTotal(level);
    F::LogEventCompleteLevel5X(level);

    const auto& events = recorder->Events();
    ASSERT_EQ(Names(),
              (std::vector<std::string>{"level_play_time", "level_reset_total", "level_undo_total",
                                        "campaign_complete_level_15"}));
    EXPECT_EQ(events[0].parameters,
              (std::vector<AnalyticsParameter>{I("level_name", level), I("level_number", 3)}));
    EXPECT_EQ(events[1].parameters,
              (std::vector<AnalyticsParameter>{I("level_name", level), I("level_reset_total", 2)}));
    EXPECT_EQ(events[2].parameters,
              (std::vector<AnalyticsParameter>{I("level_name", level), I("level_undo_total", 1)}));
    EXPECT_EQ(store->LoadInt(KeyLogEvent::RESET_TOTAL, -1), 0);
    EXPECT_EQ(store->LoadInt(KeyLogEvent::UNDO_TOTAL, -1), 0);
    // The next level counts from the one that starts it.
    EXPECT_EQ(F::TimesPlayALevel(), 1);
}

TEST_F(LevelEventsTest, EndLevelClearsTheStoredPlayTime) {
    store->SaveInt(KeyLogEvent::LEVE_END, 80);
    F::LogEventEndLevel(3, 80);
    EXPECT_EQ(store->LoadInt(KeyLogEvent::LEVE_END, -1), 0);
}

TEST_F(LevelEventsTest, CompletedLevelMilestonesStopPastOneHundred) {
    for (int level = 0; level <= 110; ++level) F::LogEventCompleteLevel5X(level);
    std::vector<std::string> expected;
    for (int level = 5; level <= 100; level += 5)
        expected.push_back("campaign_complete_level_" + std::to_string(level));
    EXPECT_EQ(Names(), expected);
}

using AdViewCountersTest = AnalyticsStoreFixture;

// Interstitials and videos alternate: each kind has its own milestones, the total its own.
TEST_F(AdViewCountersTest, MilestonesAtEveryFifthViewUpToOneHundredThenSilence) {
    std::vector<std::string> expected;
    int inter = 0;
    int video = 0;
    for (int view = 1; view <= 230; ++view) {
        const bool isInter = view % 2 == 1;
        isInter ? F::LogEventViewInterPerDay() : F::LogEventViewVideoPerDay();
        const int kind = isInter ? ++inter : ++video;
        if (kind > 100) continue;  // past the limit neither milestone is due for this view
        if (kind % 5 == 0)
            expected.push_back((isInter ? "campaign_ad_inter_view_" : "campaign_ad_video_view_") +
                               std::to_string(kind));
        if (view <= 100 && view % 5 == 0)
            expected.push_back("campaign_ad_total_view_" + std::to_string(view));
    }
    EXPECT_EQ(Names(), expected);
    // The counters go on counting from installation on.
    EXPECT_EQ(KeyLogEvent::numViewAds(), 230);
    EXPECT_EQ(KeyLogEvent::numViewInterPerDay(), 115);
    EXPECT_EQ(KeyLogEvent::numViewVideoPerDay(), 115);
}

TEST_F(AdViewCountersTest, HundredthInterstitialSendsBothAndTheHundredAndFifthNeither) {
    KeyLogEvent::SetNumViewAds(99);
    KeyLogEvent::SetNumViewInterPerDay(99);
    F::LogEventViewInterPerDay();
    EXPECT_EQ(Names(), (std::vector<std::string>{"campaign_ad_inter_view_100",
                                                 "campaign_ad_total_view_100"}));
    recorder->Clear();
    KeyLogEvent::SetNumViewAds(104);
    KeyLogEvent::SetNumViewInterPerDay(104);
    F::LogEventViewInterPerDay();
    EXPECT_TRUE(Names().empty());
}

struct OnceCase {
    const char* label;
    void (*call)();
    const char* eventName;
    std::string_view flagKey;
};
void PrintTo(const OnceCase& c, std::ostream* os) {
    *os << c.label;
}

class OncePerInstallationTest : public AnalyticsStoreFixture,
                                public ::testing::WithParamInterface<OnceCase> {};

TEST_P(OncePerInstallationTest, SentOnceAndNeverAgainOnLaterLaunches) {
    GetParam().call();
    GetParam().call();
    Relaunch();
    GetParam().call();
    EXPECT_EQ(Names(), std::vector<std::string>{GetParam().eventName});
    EXPECT_TRUE(store->LoadBool(GetParam().flagKey, false));
}

TEST_P(OncePerInstallationTest, AFlagAlreadySetSendsNothing) {
    store->SaveBool(GetParam().flagKey, true);
    GetParam().call();
    EXPECT_TRUE(Names().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Flags, OncePerInstallationTest,
    ::testing::Values(OnceCase{"TutorialBegin", &F::LogEventTutorialBegin, "tutorial_begin",
                               KeyLogEvent::TUTORIAL_BEGIN},
                      OnceCase{"TutorialComplete", &F::LogEventTutorialComplete,
                               "tutorial_complete", KeyLogEvent::TUTORIAL_COMPLETE},
                      OnceCase{"FirstOpen", &F::LogEventFirstOpen, "campaign_first_open",
                               KeyLogEvent::CAMPAIGN_FIRST_OPEN}),
    [](const auto& param) { return std::string(param.param.label); });

using BannerTest = AnalyticsStoreFixture;

TEST_F(BannerTest, OnlyTheFirstLoadResultOfTheRunIsReported) {
    F::LogEventStateBanner(F::StateLoadAds::Fail);
    F::LogEventStateBanner(F::StateLoadAds::Success);
    ASSERT_EQ(recorder->Events().size(), 1u);
    EXPECT_EQ(recorder->Events()[0].parameters,
              (std::vector<AnalyticsParameter>{T("ad_banner_position", "bottom"),
                                               T("ad_banner_load_result", "Fail")}));
    Relaunch();
    F::LogEventStateBanner(F::StateLoadAds::Success);
    EXPECT_EQ(recorder->Events().size(), 2u);
}

TEST(KeyLogEventWithoutStore, ReadsInitialValuesAndDropsWrites) {
    KeyLogEvent::SetStore(nullptr);
    KeyLogEvent::SetNumViewAds(7);
    EXPECT_EQ(KeyLogEvent::numViewAds(), 0);
    EXPECT_EQ(KeyLogEvent::AddInt(KeyLogEvent::RESET_TOTAL), 1);
    EXPECT_FALSE(KeyLogEvent::LoadBool(KeyLogEvent::TUTORIAL_BEGIN));
    EXPECT_EQ(KeyLogEvent::dateTimeOpenGame(), 0);
}

}  // namespace
