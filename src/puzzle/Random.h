// The one process-wide random source: xoshiro256** with our own range reduction, so a seed gives
// the same draws on every compiler and platform. Main thread only.
#pragma once

#include <cstdint>

class Random {
public:
    // Uniform over [min, max); answers min when max <= min.
    static std::int32_t Range(std::int32_t min, std::int32_t max);
    // Uniform over [min, max], both ends included.
    static float Range(float min, float max);

    // Tests and tools only; the game keeps the seed taken from the system at start.
    static void Seed(std::uint64_t seed);
    static void SeedFromSystem();

    // Raw 64 random bits from the shared generator.
    static std::uint64_t NextUInt64();
};
