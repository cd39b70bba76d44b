// Screen-time tracking on the headless clock: the one-second tick, the reports, the saved counters.
#include "analytics/TimeUpdate.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "analytics/AnalyticsTestSupport.h"
#include "engine/Time.h"
#include "platform/headless/HeadlessHarness.h"

namespace {

using analytics_test::AnalyticsStoreFixture;
using Plume::AnalyticsParameter;

constexpr int FramesPerSecond = 60;  // the headless clock's fixed step

class TimeUpdateFixture : public AnalyticsStoreFixture {
protected:
    void SetUp() override {
        AnalyticsStoreFixture::SetUp();
        Launch();
    }
    void TearDown() override {
        harness.reset();
        AnalyticsStoreFixture::TearDown();
    }
    void Launch() {
        harness.reset();
        harness = std::make_unique<HeadlessHarness>();
        harness->Build([this](Scene& scene) {
            tracker = &scene.Create("Time").Add<TimeUpdate>();
            tracker->gamePlayShown = &gamePlayShown;
        });
    }
    // The start-up flow's "the gameplay scene shows" event, as the assembly hands it over.
    Orin::Core::CallbackList<> gamePlayShown;
    void Spend(ScreenGame screen, int seconds) {
        tracker->SetScreenGame(screen);
        harness->RunFrames(seconds * FramesPerSecond);
    }
    // The (screen name, seconds) pairs of the screen-time reports sent so far.
    std::vector<std::pair<std::string, std::int64_t>> ScreenReports() const {
        std::vector<std::pair<std::string, std::int64_t>> reports;
        for (const auto& event : recorder->Events()) {
            if (event.name != "screen_view_time") continue;
            reports.emplace_back(std::get<std::string>(event.parameters.at(0).value),
                                 std::get<std::int64_t>(event.parameters.at(1).value));
        }
        return reports;
    }

    std::unique_ptr<HeadlessHarness> harness;
    TimeUpdate* tracker = nullptr;
};

struct ScreenCase {
    const char* label;
    std::vector<std::pair<ScreenGame, int>> visits;  // the last one is in front at the report
    std::vector<std::pair<std::string, std::int64_t>> reports;
};
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.label;
}

class ScreenTimeTest : public TimeUpdateFixture,
                       public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenTimeTest, ReportsTheScreenInFrontThenClearsWhatItReported) {
    for (const auto& [screen, seconds] : GetParam().visits) Spend(screen, seconds);
    tracker->LogEventScreenView();
    EXPECT_EQ(ScreenReports(), GetParam().reports);

    // A second report right away finds the same counters at zero.
    recorder->Clear();
    tracker->LogEventScreenView();
    auto cleared = GetParam().reports;
    for (auto& report : cleared) report.second = 0;
    EXPECT_EQ(ScreenReports(), cleared);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenTimeTest,
    ::testing::Values(
        ScreenCase{"Menu", {{ScreenGame::Menu, 30}}, {{"menu", 30}}},
        ScreenCase{"SettingsReportsTheMenuBeneath",
                   {{ScreenGame::Menu, 30}, {ScreenGame::Settings, 12}},
                   {{"settings", 12}, {"menu", 30}}},
        ScreenCase{"ShopReportsTheMenuBeneath",
                   {{ScreenGame::Menu, 4},
                    {ScreenGame::Shop, 20},
                    {ScreenGame::Menu, 1},
                    {ScreenGame::Shop, 2}},
                   {{"shop", 22}, {"menu", 5}}},
        ScreenCase{"Rate", {{ScreenGame::Rate, 7}}, {{"rate", 7}}},
        ScreenCase{"Win", {{ScreenGame::Win, 8}}, {{"win", 8}}},
        ScreenCase{"Halloween", {{ScreenGame::Halloween, 3}}, {{"halloween", 3}}},
        ScreenCase{"ZeroSecondsAreReportedToo", {{ScreenGame::Rate, 0}}, {{"rate", 0}}},
        ScreenCase{"GamePlayHasNoReport", {{ScreenGame::Menu, 6}, {ScreenGame::GamePlay, 9}}, {}},
        ScreenCase{"SplashHasNoCounter", {{ScreenGame::Splash, 5}}, {}}),
    [](const auto& param) { return std::string(param.param.label); });

using LevelTimeTest = TimeUpdateFixture;

// 95 seconds of play with 20 in the shop on the way, then 8 seconds on the win screen.
TEST_F(LevelTimeTest, LevelTimeCountsPlayOnlyAndEndTimeEveryScreenButTheWin) {
    Spend(ScreenGame::GamePlay, 50);
    Spend(ScreenGame::Shop, 20);
    Spend(ScreenGame::GamePlay, 45);
    tracker->SetScreenGame(ScreenGame::Win);
    tracker->LogEventTimePlayALevel(6);
    tracker->LogEventEndLevel(6);

    const auto& events = recorder->Events();
    ASSERT_EQ(Names(), (std::vector<std::string>{"level_view_time", "level_end"}));
    EXPECT_EQ(events[0].parameters,
              (std::vector<AnalyticsParameter>{AnalyticsParameter::Int("level_name", 6),
                                               AnalyticsParameter::Int("level_time", 95)}));
    EXPECT_EQ(events[1].parameters,
              (std::vector<AnalyticsParameter>{AnalyticsParameter::Int("level_name", 6),
                                               AnalyticsParameter::Int("play_time", 115)}));
    EXPECT_EQ(tracker->timePlayALevel(), 0);
    EXPECT_EQ(store->LoadInt(KeyLogEvent::LEVE_END, -1), 0);

    Spend(ScreenGame::Win, 8);
    EXPECT_EQ(tracker->timeWin(), 8);
    EXPECT_EQ(tracker->timeFromStartGameToCompleteALevel(), 0);
    EXPECT_EQ(tracker->timePlayGameUntilUnlockTube(), 123);
}

TEST_F(LevelTimeTest, TheTickStopsWhileGameTimeIsStopped) {
    Spend(ScreenGame::GamePlay, 3);
    Time::SetTimeScale(0);
    Spend(ScreenGame::GamePlay, 10);
    Time::SetTimeScale(1);
    EXPECT_EQ(tracker->timePlayALevel(), 3);
    EXPECT_EQ(tracker->timePlayGameUntilUnlockTheme(), 3);
}

TEST_F(LevelTimeTest, PlayTimeStartsWhenTheSplashLoaderShowsTheGame) {
    harness->RunFrames(2 * FramesPerSecond);
    EXPECT_EQ(tracker->screenGame(), ScreenGame::Splash);
    gamePlayShown.Invoke();
    harness->RunFrames(3 * FramesPerSecond);
    EXPECT_EQ(tracker->timePlayALevel(), 3);
    EXPECT_EQ(tracker->timeFromStartGameToCompleteALevel(), 5);
}

using RandomUnlockTest = TimeUpdateFixture;

TEST_F(RandomUnlockTest, ReportsTheCountAndThePlayTimeSinceTheLastUnlockOfItsKind) {
    struct Kind {
        const char* eventName;
        std::string_view countKey;
        std::string_view timeKey;
        void (*unlock)(TimeUpdate&, int);
    };
    const Kind kinds[] = {
        {"shop_tube_unlock_random", KeyLogEvent::SHOP_UNLOCK_RANDOM_TUBE,
         KeyLogEvent::TIME_UNTIL_UNLOCK_TUBE,
         [](TimeUpdate& t, int id) { t.LogEventOnClickUnlockRandomTube(id); }},
        {"shop_theme_unlock_random", KeyLogEvent::SHOP_UNLOCK_RANDOM_THEME,
         KeyLogEvent::TIME_UNTIL_UNLOCK_THEME,
         [](TimeUpdate& t, int id) { t.LogEventOnClickUnlockRandomTheme(id); }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.eventName);
        store->SaveInt(kind.countKey, 2);
        Launch();  // the unlock clocks restart from their stored values
        Spend(ScreenGame::Shop, 600);
        recorder->Clear();
        kind.unlock(*tracker, 9);
        Spend(ScreenGame::GamePlay, 5);
        kind.unlock(*tracker, 10);

        const auto& events = recorder->Events();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].name, kind.eventName);
        EXPECT_EQ(events[0].parameters.at(0).value, AnalyticsParameter::Int("", 9).value);
        EXPECT_EQ(events[0].parameters.at(1).value, AnalyticsParameter::Text("", "Common").value);
        EXPECT_EQ(events[0].parameters.at(2).value, AnalyticsParameter::Int("", 3).value);
        EXPECT_EQ(events[0].parameters.at(3).value, AnalyticsParameter::Int("", 600).value);
        EXPECT_EQ(events[1].parameters.at(2).value, AnalyticsParameter::Int("", 4).value);
        EXPECT_EQ(events[1].parameters.at(3).value, AnalyticsParameter::Int("", 5).value);
        EXPECT_EQ(store->LoadInt(kind.countKey, -1), 4);
        EXPECT_EQ(store->LoadInt(kind.timeKey, -1), 0);
    }
}

using PersistedCountersTest = TimeUpdateFixture;

TEST_F(PersistedCountersTest, SavedOnPauseAndCarriedIntoTheNextLaunch) {
    store->SaveInt(KeyLogEvent::TIME_UNTIL_UNLOCK_TUBE, 100);
    store->SaveInt(KeyLogEvent::TIME_UNTIL_UNLOCK_THEME, 200);
    store->SaveInt(KeyLogEvent::LEVE_END, 30);
    Launch();
    Spend(ScreenGame::GamePlay, 40);
    harness->SendToBackground(300);  // background time is not game time
    EXPECT_EQ(store->LoadInt(KeyLogEvent::TIME_UNTIL_UNLOCK_TUBE, -1), 140);
    EXPECT_EQ(store->LoadInt(KeyLogEvent::TIME_UNTIL_UNLOCK_THEME, -1), 240);
    EXPECT_EQ(store->LoadInt(KeyLogEvent::LEVE_END, -1), 70);

    // Seconds after the last pause are lost when the app ends without another one.
    Spend(ScreenGame::GamePlay, 2);
    EXPECT_EQ(tracker->timeFromStartGameToCompleteALevel(), 72);
    Launch();
    EXPECT_EQ(tracker->timeFromStartGameToCompleteALevel(), 70);
    EXPECT_EQ(tracker->timePlayGameUntilUnlockTube(), 140);
    EXPECT_EQ(tracker->timePlayGameUntilUnlockTheme(), 240);
    EXPECT_EQ(tracker->timePlayALevel(), 0);  // screen counters start over every launch
    EXPECT_EQ(tracker->screenGame(), ScreenGame::Splash);
}

// Stored counters are checked on read and stop at the int limit instead of wrapping negative.
TEST_F(PersistedCountersTest, StoredCountersAreReadInRangeAndSaturate) {
    constexpr int Most = std::numeric_limits<int>::max();
    store->SaveInt(KeyLogEvent::TIME_UNTIL_UNLOCK_TUBE, Most);
    store->SaveInt(KeyLogEvent::TIME_UNTIL_UNLOCK_THEME, -50);
    store->SaveInt(KeyLogEvent::LEVE_END, Most - 1);
    Launch();
    Spend(ScreenGame::GamePlay, 3);
    EXPECT_EQ(tracker->timePlayGameUntilUnlockTube(), Most);
    EXPECT_EQ(tracker->timePlayGameUntilUnlockTheme(), 3);
    EXPECT_EQ(tracker->timeFromStartGameToCompleteALevel(), Most);
}

TEST_F(PersistedCountersTest, TheInstanceIsFoundAmongLiveComponents) {
    EXPECT_EQ(TimeUpdate::instance(), tracker);
    harness.reset();
    EXPECT_EQ(TimeUpdate::instance(), nullptr);
}

}  // namespace
