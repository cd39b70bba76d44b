// The daily puzzle's part of the record: solved days and the streak they make, counted by UTC
// day whatever the device's time zone.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "framework/CivilDate.h"
#include "persistence/PlayerData.h"

namespace {

using Orin::Core::CivilDate;

std::int32_t Day(const char* text) {
    return CivilDate::Parse(text).value();
}

TEST(PlayerDataDailyTest, TheStreakCountsConsecutiveDaysAndAMissedDayStartsAgain) {
    struct Case {
        const char* name;
        std::vector<const char*> solved;  // in the order played
        const char* today;
        std::int32_t stored;  // the run that ends at the latest solved day
        std::int32_t shown;   // the run as it stands today
    };
    const Case cases[] = {
        {"none", {}, "2027-01-03", 0, 0},
        {"three in a row", {"2027-01-01", "2027-01-02", "2027-01-03"}, "2027-01-03", 3, 3},
        {"alive until today ends", {"2027-01-01", "2027-01-02"}, "2027-01-03", 2, 2},
        {"a missed day breaks it", {"2027-01-01", "2027-01-02"}, "2027-01-04", 2, 0},
        {"after a gap it starts at one",
         {"2027-01-01", "2027-01-02", "2027-01-04"},
         "2027-01-04",
         1,
         1},
        {"a late day closing the gap joins the runs",
         {"2027-01-01", "2027-01-02", "2027-01-04", "2027-01-03"},
         "2027-01-04",
         4,
         4},
        {"across a month and a year", {"2026-12-31", "2027-01-01"}, "2027-01-01", 2, 2},
        {"across a leap day", {"2028-02-28", "2028-02-29", "2028-03-01"}, "2028-03-01", 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData record;
        for (const char* day : c.solved) EXPECT_TRUE(record.SolveDaily(Day(day)));
        EXPECT_EQ(record.DailyStreakStored(), c.stored);
        EXPECT_EQ(record.DailyStreak(Day(c.today)), c.shown);
        EXPECT_EQ(record.DailySolvedDays().size(), c.solved.size());
        EXPECT_TRUE(
            std::is_sorted(record.DailySolvedDays().begin(), record.DailySolvedDays().end()));
    }
}

TEST(PlayerDataDailyTest, ADaySolvedAgainCountsOnce) {
    PlayerData record;
    ASSERT_TRUE(record.SolveDaily(Day("2027-01-02")));
    ASSERT_TRUE(record.SolveDaily(Day("2027-01-03")));
    EXPECT_FALSE(record.SolveDaily(Day("2027-01-03")));
    EXPECT_EQ(record.DailyStreakStored(), 2);
    EXPECT_EQ(record.DailySolvedDays().size(), 2u);
}

// The device's zone changes between two plays: the days are UTC days, so a flight east over
// midnight neither skips a day (breaking the streak) nor repeats one (doubling it).
class TimeZoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        if (tz) saved = tz;
    }
    void TearDown() override {
        if (saved)
            setenv("TZ", saved->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    static void Zone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }
    // The local calendar day of a moment, as a local-time rule would count it.
    static std::int32_t LocalDay(std::chrono::system_clock::time_point moment) {
        const std::time_t t = std::chrono::system_clock::to_time_t(moment);
        std::tm local{};
        localtime_r(&t, &local);
        return CivilDate::ToDays({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
    }
    static std::chrono::system_clock::time_point Utc(const char* day, int hour, int minute) {
        using namespace std::chrono;
        return system_clock::time_point(hours(24) * Day(day) + hours(hour) + minutes(minute));
    }
    std::optional<std::string> saved;
};

TEST_F(TimeZoneTest, UtcDaysKeepTheStreakWhateverTheLocalZone) {
    PlayerData record;
    // 09:00 UTC on the 3rd in Honolulu (UTC-10, local: the 2nd, 23:00).
    Zone("Pacific/Honolulu");
    const auto first = Utc("2027-01-03", 9, 0);
    ASSERT_EQ(LocalDay(first), Day("2027-01-02"));
    ASSERT_TRUE(record.SolveDaily(CivilDate::UtcDay(first)));
    // Just after UTC midnight in Kiritimati (UTC+14, local: the 4th): the next UTC day, where
    // a local rule would see the 3rd missed.
    Zone("Pacific/Kiritimati");
    const auto second = Utc("2027-01-04", 0, 10);
    ASSERT_EQ(LocalDay(second), Day("2027-01-04"));
    ASSERT_TRUE(record.SolveDaily(CivilDate::UtcDay(second)));
    EXPECT_EQ(record.DailyStreak(CivilDate::UtcDay(second)), 2);
    // Back in Honolulu the same evening (local: still the 3rd): the same UTC day, not a third.
    Zone("Pacific/Honolulu");
    const auto third = Utc("2027-01-04", 9, 0);
    ASSERT_EQ(LocalDay(third), Day("2027-01-03")) << "a local rule would count a new day";
    EXPECT_FALSE(record.SolveDaily(CivilDate::UtcDay(third)));
    EXPECT_EQ(record.DailyStreak(CivilDate::UtcDay(third)), 2);
}

}  // namespace
