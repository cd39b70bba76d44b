// Timestamps of the player record: local wall-clock ticks, whatever the machine's time zone.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <ostream>
#include <string>

#include "persistence/DateTimeTicks.h"

namespace {

using Civil = DateTimeTicks::Civil;
using std::chrono::system_clock;

}  // namespace

void PrintTo(const DateTimeTicks::Civil& c, std::ostream* os) {
    *os << c.year << '-' << c.month << '-' << c.day << ' ' << c.hour << ':' << c.minute << ':'
        << c.second << " +" << c.subsecondTicks;
}

namespace {

// Runs a test in a fixed time zone and restores the machine's afterwards.
class ZoneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) saved = tz;
    }
    void TearDown() override {
        if (saved) {
            ::setenv("TZ", saved->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    static void UseZone(const char* zone) {
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    std::optional<std::string> saved;
};

struct CivilCase {
    const char* name;
    Civil civil;
    std::int64_t ticks;
};
void PrintTo(const CivilCase& c, std::ostream* os) {
    *os << c.name;
}

class DateTimeTicksCivilTest : public ::testing::TestWithParam<CivilCase> {};

TEST_P(DateTimeTicksCivilTest, ConvertsBothWays) {
    const CivilCase& c = GetParam();
    EXPECT_EQ(DateTimeTicks::FromCivil(c.civil), c.ticks);
    EXPECT_EQ(DateTimeTicks::ToCivil(c.ticks), c.civil);
}

// Reference values: the tick counts of the same calendar moments on the 0001-01-01 scale.
INSTANTIATE_TEST_SUITE_P(
    Dates, DateTimeTicksCivilTest,
    ::testing::Values(CivilCase{"FirstTick", {1, 1, 1, 0, 0, 0, 0}, 0},
                      CivilCase{"UnixEpoch", {1970, 1, 1, 0, 0, 0, 0}, 621355968000000000},
                      CivilCase{"Y2K", {2000, 1, 1, 0, 0, 0, 0}, 630822816000000000},
                      CivilCase{"LeapDayAfternoon",
                                {2000, 2, 29, 13, 4, 5, 6},
                                630873792000000000 + 47045 * DateTimeTicks::TicksPerSecond + 6},
                      CivilCase{
                          "LastTick", {9999, 12, 31, 23, 59, 59, 9999999}, 3155378975999999999}),
    [](const auto& param) { return std::string(param.param.name); });

struct ZoneCase {
    const char* name;
    const char* zone;
    std::int64_t unixSeconds;  // the instant
    Civil local;               // what a wall clock in that zone shows
};
void PrintTo(const ZoneCase& c, std::ostream* os) {
    *os << c.name;
}

class DateTimeTicksZoneTest : public ZoneFixture, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(DateTimeTicksZoneTest, StampsTheLocalWallClock) {
    const ZoneCase& c = GetParam();
    UseZone(c.zone);
    const system_clock::time_point instant{std::chrono::seconds(c.unixSeconds) +
                                           std::chrono::milliseconds(250)};
    Civil expected = c.local;
    expected.subsecondTicks = 2'500'000;
    const std::int64_t ticks = DateTimeTicks::FromTimePoint(instant);
    EXPECT_EQ(DateTimeTicks::ToCivil(ticks), expected);
    EXPECT_EQ(DateTimeTicks::ToTimePoint(ticks), instant);
}

// 2024-01-15 12:00 UTC is 1705320000; 2024-07-15 12:00 UTC is 1721044800.
INSTANTIATE_TEST_SUITE_P(
    Zones, DateTimeTicksZoneTest,
    ::testing::Values(
        ZoneCase{"Utc", "UTC0", 1705320000, {2024, 1, 15, 12, 0, 0, 0}},
        ZoneCase{"Tokyo", "JST-9", 1705320000, {2024, 1, 15, 21, 0, 0, 0}},
        ZoneCase{"IndiaHalfHour", "IST-5:30", 1705320000, {2024, 1, 15, 17, 30, 0, 0}},
        ZoneCase{"NewYorkWinter", "EST5EDT,M3.2.0,M11.1.0", 1705320000, {2024, 1, 15, 7, 0, 0, 0}},
        ZoneCase{"NewYorkSummer", "EST5EDT,M3.2.0,M11.1.0", 1721044800, {2024, 7, 15, 8, 0, 0, 0}},
        ZoneCase{
            "WestOfUtcAcrossMidnight", "HST10", 1705320000 - 3 * 3600, {2024, 1, 14, 23, 0, 0, 0}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ZoneFixture, NowIsLocalTime) {
    UseZone("JST-9");
    const auto before = system_clock::now();
    const std::int64_t now = DateTimeTicks::Now();
    const auto after = system_clock::now();
    const auto utcTicks = [](system_clock::time_point t) {
        return DateTimeTicks::UnixEpochTicks +
               std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch()).count() *
                   10;
    };
    const std::int64_t nine = 9 * 3600 * DateTimeTicks::TicksPerSecond;
    EXPECT_GE(now, utcTicks(before) + nine - 10);
    EXPECT_LE(now, utcTicks(after) + nine + 10);
}

}  // namespace
