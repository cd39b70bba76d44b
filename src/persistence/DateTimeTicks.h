// Timestamps of the player record: local wall-clock time in 100-ns ticks since 0001-01-01 00:00.
#pragma once

#include <chrono>
#include <cstdint>

class DateTimeTicks {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
    // 1970-01-01 00:00 on the same scale.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    // A calendar date and time of day (proleptic Gregorian), without a zone.
    struct Civil {
        int year = 1;
        int month = 1;
        int day = 1;
        int hour = 0;
        int minute = 0;
        int second = 0;
        std::int64_t subsecondTicks = 0;
        bool operator==(const Civil&) const = default;
    };

    // The current local wall-clock time.
    static std::int64_t Now();
    // The local wall-clock time at `instant`, in the process's time zone.
    static std::int64_t FromTimePoint(std::chrono::system_clock::time_point instant);
    // The instant at which the local wall clock showed `ticks`.
    static std::chrono::system_clock::time_point ToTimePoint(std::int64_t ticks);

    static std::int64_t FromCivil(const Civil& civil);
    static Civil ToCivil(std::int64_t ticks);
};
