// Calendar days as numbers: known dates both ways, weekdays, and what a date text must be.
#include "framework/CivilDate.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using Orin::Core::CivilDate;

TEST(CivilDateTest, KnownDaysConvertBothWaysWithTheirWeekday) {
    struct Case {
        const char* text;
        std::int32_t days;
        std::int32_t weekday;  // 0 Monday
    };
    // Day 0 is a Thursday, so the weekday is the day plus 3, modulo 7: 20821 leaves 3, which gives
    // 6, a Sunday. Days before 1970 must wrap to 0 to 6 as well, as -1 does to 2.
    const Case cases[] = {
        {"1970-01-01", 0, 3},
        {"1969-12-31", -1, 2},
        {"2000-02-29", 11016, 1},
        {"2027-01-03", 20821, 6},
        {"2027-01-04", 20822, 0},
        {"0001-01-01", CivilDate::FirstDay, 0},
        {"9999-12-31", CivilDate::LastDay, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CivilDate::Parse(c.text), c.days);
        EXPECT_EQ(CivilDate::Format(c.days), c.text);
        EXPECT_EQ(CivilDate::Weekday(c.days), c.weekday);
    }
    // Every day of four centuries goes there and back.
    for (std::int32_t day = -146097; day < 146097; ++day)
        ASSERT_EQ(CivilDate::ToDays(CivilDate::FromDays(day)), day);
}

// Besides days that do not exist, it refuses missing zeros, other separators, a sign, trailing
// characters and the year 0, which lies before FirstDay.
TEST(CivilDateTest, OnlyARealDayAsYyyyMmDdParses) {
    for (const char* text :
         {"2027-02-29", "2027-13-01", "2027-00-10", "2027-04-31", "2027-1-03", "27-01-03",
          "2027/01/03", "2027-01-03 ", "", "0000-01-01", "2027-01-0x", "+027-01-03"})
        EXPECT_FALSE(CivilDate::Parse(text)) << text;
    // 2028 is a leap year, unlike 2027 above.
    EXPECT_TRUE(CivilDate::Parse("2028-02-29"));
}

TEST(CivilDateTest, TheUtcDayTurnsAtUtcMidnight) {
    using namespace std::chrono;
    const system_clock::time_point midnight{hours(24) * 20821};
    EXPECT_EQ(CivilDate::UtcDay(midnight), 20821);
    EXPECT_EQ(CivilDate::UtcDay(midnight - seconds(1)), 20820);
    // Division that rounds toward zero would give day 0 here; the day has to be rounded down.
    EXPECT_EQ(CivilDate::UtcDay(system_clock::time_point{} - seconds(1)), -1);
}

}  // namespace
