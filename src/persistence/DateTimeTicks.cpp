#include "persistence/DateTimeTicks.h"

#include <ctime>

namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

constexpr std::chrono::sys_days FirstDay{std::chrono::year{1} / std::chrono::January / 1};

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

std::int64_t DateTimeTicks::Now() {
    return FromTimePoint(std::chrono::system_clock::now());
}

std::int64_t DateTimeTicks::FromTimePoint(std::chrono::system_clock::time_point instant) {
    const std::int64_t sinceEpoch = std::chrono::floor<Ticks>(instant.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(FloorDiv(sinceEpoch, TicksPerSecond));
    std::tm local{};
    localtime_r(&seconds, &local);
    return UnixEpochTicks + sinceEpoch +
           static_cast<std::int64_t>(local.tm_gmtoff) * TicksPerSecond;
}

std::chrono::system_clock::time_point DateTimeTicks::ToTimePoint(std::int64_t ticks) {
    const Civil civil = ToCivil(ticks);
    std::tm local{};
    local.tm_year = civil.year - 1900;
    local.tm_mon = civil.month - 1;
    local.tm_mday = civil.day;
    local.tm_hour = civil.hour;
    local.tm_min = civil.minute;
    local.tm_sec = civil.second;
    local.tm_isdst = -1;  // let the zone rules decide
    const std::time_t seconds = std::mktime(&local);
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(seconds) + Ticks(civil.subsecondTicks)));
}

std::int64_t DateTimeTicks::FromCivil(const Civil& civil) {
    const std::chrono::year_month_day date{std::chrono::year{civil.year},
                                           std::chrono::month{static_cast<unsigned>(civil.month)},
                                           std::chrono::day{static_cast<unsigned>(civil.day)}};
    const std::int64_t days = (std::chrono::sys_days{date} - FirstDay).count();
    return days * TicksPerDay +
           ((civil.hour * 60 + civil.minute) * 60 + civil.second) * TicksPerSecond +
           civil.subsecondTicks;
}

DateTimeTicks::Civil DateTimeTicks::ToCivil(std::int64_t ticks) {
    const std::int64_t days = FloorDiv(ticks, TicksPerDay);
    std::int64_t rest = ticks - days * TicksPerDay;
    const std::chrono::year_month_day date{FirstDay + std::chrono::days{days}};
    Civil civil;
    civil.year = static_cast<int>(date.year());
    civil.month = static_cast<int>(static_cast<unsigned>(date.month()));
    civil.day = static_cast<int>(static_cast<unsigned>(date.day()));
    civil.hour = static_cast<int>(rest / (3600 * TicksPerSecond));
    rest %= 3600 * TicksPerSecond;
    civil.minute = static_cast<int>(rest / (60 * TicksPerSecond));
    rest %= 60 * TicksPerSecond;
    civil.second = static_cast<int>(rest / TicksPerSecond);
    civil.subsecondTicks = rest % TicksPerSecond;
    return civil;
}
