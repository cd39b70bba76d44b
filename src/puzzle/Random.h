// The static front over the run's random streams (RandomStreams): the cosmetic stream serves the
// ranges, the deal stream only the seeds of fresh deals. Main thread only.
#pragma once

#include <cstdint>

#include "puzzle/RandomStreams.h"

class Random {
public:
    // Uniform over [min, max); answers min when max <= min.
    static std::int32_t Range(std::int32_t min, std::int32_t max);
    // Uniform over [min, max], both ends included.
    static float Range(float min, float max);

    // Tests and tools only; the game keeps the seeds taken from the system at start. Seeds both
    // streams (apart from each other) from the one value.
    static void Seed(std::uint64_t seed);
    static void SeedFromSystem();

    // Raw 64 random bits from the cosmetic stream.
    static std::uint64_t NextUInt64();
    // A fresh deal's seed, from the deal stream.
    static std::uint64_t NextDealSeed();

    // The run's streams, seeded from the system on first use.
    static RandomStreams& Streams();
};
