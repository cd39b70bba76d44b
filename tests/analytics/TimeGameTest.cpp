// The away-time recorder on a scripted wall clock.
#include "analytics/TimeGame.h"

#include <gtest/gtest.h>

#include "analytics/AnalyticsTestSupport.h"
#include "persistence/DateTimeTicks.h"

namespace {

using analytics_test::AnalyticsStoreFixture;

class TimeGameTest : public AnalyticsStoreFixture {
protected:
    TimeGame::Clock Clock() {
        return [this] { return now; };
    }
    void Advance(std::int64_t seconds) { now += seconds * DateTimeTicks::TicksPerSecond; }
    std::int32_t Away() {
        return store->LoadInt(TimeGame::DISTANCE_TIME_FROM_END_TO_START_GAME, -1);
    }

    std::int64_t now = DateTimeTicks::FromCivil({2026, 12, 23, 9, 30, 0, 0});
};

TEST_F(TimeGameTest, FirstLaunchRecordsTheStartAndNothingAway) {
    TimeGame timeGame(*store, Clock());
    EXPECT_EQ(store->LoadDateTime(TimeGame::TIME_START_GAME, 0), now);
    EXPECT_EQ(store->LoadDateTime(TimeGame::TIME_OUT_GAME, 0), now);
    EXPECT_FALSE(store->Exists(TimeGame::DISTANCE_TIME_FROM_END_TO_START_GAME));
}

TEST_F(TimeGameTest, AddsWholeSecondsAwaySinceThePauseAcrossReturnsAndLaunches) {
    const std::int64_t firstLaunch = now;
    TimeGame first(*store, Clock());
    Advance(50);
    first.SaveDateTimeOutGame();
    now += 200 * DateTimeTicks::TicksPerSecond + DateTimeTicks::TicksPerSecond / 2;  // 3 min 20.5 s
    first.GetDistanceTimeBackToGame();
    EXPECT_EQ(Away(), 200);

    Advance(40);
    first.SaveDateTimeOutGame();
    Advance(1000);
    TimeGame second(*store, Clock());  // the next launch counts from the last pause
    EXPECT_EQ(Away(), 200 + 1000);
    EXPECT_EQ(store->LoadDateTime(TimeGame::TIME_START_GAME, 0), firstLaunch);
}

}  // namespace
