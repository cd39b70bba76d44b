// The away-time recorder on a scripted wall clock.
#include "analytics/TimeGame.h"

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <string>

#include "analytics/AnalyticsTestSupport.h"
#include "engine/KeyValueDatabase.h"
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

namespace {

// A store that refuses writes at launch (a full device) costs the start nothing: the tracker is
// made, and the stamps it could not write are written at the next pause once there is room.
TEST_F(TimeGameTest, AFullStoreAtLaunchIsWrittenAtTheNextPause) {
    KeyValueDatabase limits(folder.path);
    store->SaveInt("f", 0);
    limits.Execute("PRAGMA max_page_count=" + *limits.QueryText("PRAGMA page_count") + "0");
    // Fill every page: large rows first, then rows smaller than the tracker's.
    for (int i = 0; i < 100000; ++i) {
        try {
            limits.Execute(
                "INSERT INTO save_store (key, type, value) VALUES (hex(randomblob(900)), "
                "'int', 0)");
        } catch (const std::exception&) {
            break;
        }
    }
    for (int i = 0; i < 100000; ++i) {
        try {
            store->SaveInt("f" + std::to_string(i), 0);
        } catch (const std::exception&) {
            break;
        }
    }
    std::unique_ptr<TimeGame> timeGame;
    ASSERT_NO_THROW(timeGame = std::make_unique<TimeGame>(*store, Clock()));
    EXPECT_FALSE(store->Exists(TimeGame::TIME_START_GAME));
    limits.Execute("PRAGMA max_page_count=1000000");
    Advance(30);
    timeGame->SaveDateTimeOutGame();
    EXPECT_EQ(store->LoadDateTime(TimeGame::TIME_START_GAME, 0), now);
    EXPECT_EQ(store->LoadDateTime(TimeGame::TIME_OUT_GAME, 0), now);
}

}  // namespace
