// Calendar days as whole numbers (days since 1970-01-01, proleptic Gregorian), so a day can be
// stored, compared and stepped without a time zone; "today" is always the UTC day.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Orin::Core {

struct CivilDate {
    std::int32_t year = 1970;
    std::int32_t month = 1;  // 1 to 12
    std::int32_t day = 1;    // 1 to 31

    bool operator==(const CivilDate&) const = default;

    // Years 1 to 9999: what a four-digit YYYY-MM-DD can say.
    static constexpr std::int32_t FirstDay = -719162;  // 0001-01-01
    static constexpr std::int32_t LastDay = 2932896;   // 9999-12-31

    static std::int32_t ToDays(const CivilDate& date);
    static CivilDate FromDays(std::int32_t days);
    // 0 Monday ... 6 Sunday.
    static std::int32_t Weekday(std::int32_t days);
    static std::int32_t DaysInMonth(std::int32_t year, std::int32_t month);
    // Exactly YYYY-MM-DD of a real day (no 2027-02-30), else none.
    static std::optional<std::int32_t> Parse(std::string_view text);
    static std::string Format(std::int32_t days);
    // The UTC calendar day of a moment: the same for every player whatever their time zone.
    static std::int32_t UtcDay(std::chrono::system_clock::time_point moment);
};

}  // namespace Orin::Core
