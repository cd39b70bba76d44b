// Level and unlock events: names, typed parameters, services and the diagnostic lines.
#include "analytics/MyAnalytics.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "analytics/Analytics.h"
#include "analytics/AnalyticsClients.h"
#include "analytics/AnalyticsRecorder.h"
#include "analytics/AnalyticsTestSupport.h"
#include "framework/OrinLog.h"
#include "persistence/PlayerData.h"

namespace {

using Orin::Core::LogLevel;
using Orin::Core::OrinLog;
using Plume::AnalyticsClients;
using Plume::AnalyticsEvent;
using Plume::AnalyticsParameter;
using Plume::AnalyticsRecorder;
using Plume::MyAnalytics;

class AnalyticsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        AnalyticsClients::Clear();
        AnalyticsClients::Install(recorder);
        socialSdk.ready = true;
        Plume::Analytics::SetSocialSdk(&socialSdk);
        OrinLog::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Diagnostic) diagnostics.emplace_back(line);
            if (level == LogLevel::Warning) warnings.emplace_back(line);
        });
    }
    void TearDown() override {
        Plume::Analytics::SetSocialSdk(nullptr);
        Plume::Analytics::ClearCache();
        AnalyticsClients::Clear();
        OrinLog::SetDiagnosticsEnabled(false);
        OrinLog::SetSink({});
    }

    std::shared_ptr<AnalyticsRecorder> recorder = std::make_shared<AnalyticsRecorder>();
    analytics_test::FakeSocialSdk socialSdk;
    std::vector<std::string> diagnostics;
    std::vector<std::string> warnings;
};

struct EventCase {
    const char* name;
    std::function<void()> send;
    const char* service;
    const char* eventName;
    std::vector<AnalyticsParameter> parameters;
    std::optional<double> valueToSum;
    const char* diagnostic;  // nullptr: none
};
void PrintTo(const EventCase& c, std::ostream* os) {
    *os << c.name;
}

class MyAnalyticsTest : public AnalyticsFixture, public ::testing::WithParamInterface<EventCase> {};

TEST_P(MyAnalyticsTest, SendsOneEventWithItsTypedParameters) {
    const EventCase& c = GetParam();
    OrinLog::SetDiagnosticsEnabled(true);
    const auto before = std::chrono::system_clock::now();
    c.send();
    ASSERT_EQ(recorder->Events().size(), 1u);
    const AnalyticsEvent& event = recorder->Events()[0];
    EXPECT_EQ(event.service, c.service);
    EXPECT_EQ(event.name, c.eventName);
    EXPECT_EQ(event.parameters, c.parameters);  // the variant compares the type too
    EXPECT_EQ(event.valueToSum, c.valueToSum);
    EXPECT_GE(event.time, before);
    if (c.diagnostic != nullptr) {
        EXPECT_EQ(diagnostics, std::vector<std::string>{c.diagnostic});
    } else {
        EXPECT_TRUE(diagnostics.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Events, MyAnalyticsTest,
    ::testing::Values(
        EventCase{"CompleteLevel",
                  [] { MyAnalytics::Firebase_Complete_Level(7); },
                  "firebase",
                  "complete_level",
                  {AnalyticsParameter::Int("num", 7)},
                  std::nullopt,
                  "complete_level_num 7"},
        EventCase{"CompleteLevel5x",
                  [] { MyAnalytics::Firebase_Complete_Level_5x(); },
                  "firebase",
                  "complete_level_5x",
                  {},
                  std::nullopt,
                  "complete_level_5x"},
        EventCase{"CompleteLevel10x",
                  [] { MyAnalytics::Firebase_Complete_Level_10x(); },
                  "firebase",
                  "complete_level_10x",
                  {},
                  std::nullopt,
                  "complete_level_10x"},
        EventCase{"CompleteLevel15x",
                  [] { MyAnalytics::Firebase_Complete_Level_15x(); },
                  "firebase",
                  "complete_level_15x",
                  {},
                  std::nullopt,
                  "complete_level_15x"},
        EventCase{"CompleteLevel20x",
                  [] { MyAnalytics::Firebase_Complete_Level_20x(); },
                  "firebase",
                  "complete_level_20x",
                  {},
                  std::nullopt,
                  "complete_level_20x"},
        EventCase{"ThemeUnlock",
                  [] { MyAnalytics::Firebase_Theme_Unlock(6); },
                  "firebase",
                  "theme_unlock",
                  {AnalyticsParameter::Int("name", 6)},
                  std::nullopt,
                  "theme_unlock name 6"},
        EventCase{"BottleUnlock",
                  [] { MyAnalytics::Firebase_Bottle_Unlock(12); },
                  "firebase",
                  "bottle_unlock",
                  {AnalyticsParameter::Int("name", 12)},
                  std::nullopt,
                  "bottle_unlock name 12"},
        EventCase{"WatchVideo",
                  [] { MyAnalytics::FirebaseLogEventWatchVideo(PosWatchVideo::RandomTheme); },
                  "firebase",
                  "watch_video_at",
                  {AnalyticsParameter::Text("position", "RandomTheme")},
                  std::nullopt,
                  "watch_video_at position RandomTheme"},
        EventCase{"ShowInter",
                  [] { MyAnalytics::FirebaseLogEventShowInter(PosShowInter::ReStart); },
                  "firebase",
                  "shown_inter_at",
                  {AnalyticsParameter::Text("position", "ReStart")},
                  std::nullopt,
                  "shown_inter_at position ReStart"},
        // The slot is the parameter's name, the result its text value.
        EventCase{"FailedVideoLoadOfSlotOne",
                  [] { MyAnalytics::FirebaseLogEventStateAds(NameAds::Video1, false); },
                  "firebase",
                  "state_ad",
                  {AnalyticsParameter::Text("Video1", "False")},
                  std::nullopt,
                  "state_ad Video1  False"},
        EventCase{"LoadedInterOfSlotTwo",
                  [] { MyAnalytics::FirebaseLogEventStateAds(NameAds::Inter2, true); },
                  "firebase",
                  "state_ad",
                  {AnalyticsParameter::Text("Inter2", "True")},
                  std::nullopt,
                  "state_ad Inter2  True"},
        // No gameplay root: the level is the record's "none yet".
        EventCase{"StateInLevelWithoutRecord",
                  [] { MyAnalytics::FirebaseLogEventStateGame(StateInGame::AddTube); },
                  "firebase",
                  "state_in_level",
                  {AnalyticsParameter::Text("-1", "AddTube")},
                  std::nullopt,
                  "state_in_level -1  AddTube"},
        EventCase{"SeasonalTheme",
                  [] { MyAnalytics::FirebaseLogEventUseThemeHalloween(2, "Video"); },
                  "firebase",
                  "theme_halloween",
                  {AnalyticsParameter::Text("2", "Video")},
                  std::nullopt,
                  "theme_halloween  2 Video"},
        EventCase{"SocialRewardShown",
                  [] { MyAnalytics::Facebook_RewardShown(); },
                  "facebook",
                  "rewarded_shown",
                  {},
                  1.0,
                  nullptr},
        EventCase{"SocialCompleteLevel",
                  [] { MyAnalytics::Facebook_Complete_Level(); },
                  "facebook",
                  "complete_level",
                  {},
                  1.0,
                  nullptr}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AnalyticsFixture, DiagnosticLinesStayOffUnlessEnabled) {
    MyAnalytics::Firebase_Complete_Level(3);
    MyAnalytics::Firebase_Theme_Unlock(2);
    EXPECT_EQ(recorder->Events().size(), 2u);
    EXPECT_TRUE(diagnostics.empty());
}

TEST_F(AnalyticsFixture, EventsGoToEveryInstalledClientAndAreDroppedWithoutOne) {
    class Failing final : public Plume::IAnalyticsClient {
        void LogEvent(const AnalyticsEvent&) override { throw std::runtime_error("disk full"); }
    };
    auto second = std::make_shared<AnalyticsRecorder>();
    AnalyticsClients::Clear();
    AnalyticsClients::Install(std::make_shared<Failing>());
    AnalyticsClients::Install(recorder);
    AnalyticsClients::Install(second);
    EXPECT_NO_THROW(MyAnalytics::Firebase_Complete_Level(1));
    EXPECT_EQ(recorder->Events().size(), 1u);
    EXPECT_EQ(second->Events().size(), 1u);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("disk full"), std::string::npos);

    AnalyticsClients::Remove(*second);
    MyAnalytics::Firebase_Complete_Level(2);
    EXPECT_EQ(second->Events().size(), 1u);
    EXPECT_EQ(recorder->Events().size(), 2u);

    AnalyticsClients::Clear();
    EXPECT_TRUE(AnalyticsClients::Empty());
    EXPECT_NO_THROW(MyAnalytics::Facebook_Complete_Level());
    EXPECT_EQ(recorder->Events().size(), 2u);
}

// The record's reports, once installed: after every listener of the record's own event, the
// level-up goes out with its milestone (5, 10, 15, 20 only) and unlocks name the 1-based id.
TEST_F(AnalyticsFixture, InstalledRecordReportsFollowTheRecordsEventsWithTheMilestones) {
    struct Case {
        int levelBefore;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {3, {"complete_level", "complete_level"}},
        {4, {"complete_level", "complete_level", "complete_level_5x"}},
        {9, {"complete_level", "complete_level", "complete_level_10x"}},
        {14, {"complete_level", "complete_level", "complete_level_15x"}},
        {19, {"complete_level", "complete_level", "complete_level_20x"}},
        {24, {"complete_level", "complete_level"}},
    };
    MyAnalytics::InstallRecordReports();
    // What had been reported when the record's own event ran: nothing yet, every time.
    std::vector<std::size_t> reportedAtEvent;
    Orin::Core::Subscription leveled = PlayerData::OnLeveledUp.Subscribe(
        [&] { reportedAtEvent.push_back(recorder->Events().size()); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelBefore);
        recorder->Clear();
        const std::string level = std::to_string(c.levelBefore);
        PlayerData record = nlohmann::ordered_json::parse(R"({"level": )" + level +
                                                          R"(, "maxLevelReached": )" + level + "}")
                                .get<PlayerData>();
        record.LevelUp();
        std::vector<std::string> names;
        for (const AnalyticsEvent& event : recorder->Events()) names.push_back(event.name);
        EXPECT_EQ(names, c.names);
        ASSERT_EQ(recorder->Events().size(), c.names.size());
        EXPECT_EQ(
            recorder->Events()[1].parameters,
            (std::vector<AnalyticsParameter>{AnalyticsParameter::Int("num", c.levelBefore + 1)}));
    }
    recorder->Clear();
    PlayerData record;
    record.UnlockTheme(4);
    record.UnlockTubeSkin(2);
    ASSERT_EQ(recorder->Events().size(), 2u);
    EXPECT_EQ(recorder->Events()[0].name, "theme_unlock");
    EXPECT_EQ(recorder->Events()[0].parameters,
              (std::vector<AnalyticsParameter>{AnalyticsParameter::Int("name", 5)}));
    EXPECT_EQ(recorder->Events()[1].name, "bottle_unlock");
    EXPECT_EQ(recorder->Events()[1].parameters,
              (std::vector<AnalyticsParameter>{AnalyticsParameter::Int("name", 3)}));
    EXPECT_EQ(reportedAtEvent, std::vector<std::size_t>(std::size(cases), 0));
    PlayerData::SetReports({});
}

}  // namespace
