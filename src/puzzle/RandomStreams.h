// The run's random streams: deals apart from cosmetic effects, so a sparkle, a colour pick or a
// shop flash never moves which levels are dealt.
#pragma once

#include <cstdint>

#include "puzzle/RandomStream.h"

struct RandomStreams {
    // Only the seeds of fresh deals; a deal itself draws from a stream of its own seed.
    RandomStream deals;
    // Everything else: sparkles, colours, texts, the shop's picks and flashes.
    RandomStream cosmetic;

    RandomStreams() = default;
    // Both from one seed, apart from each other.
    explicit RandomStreams(std::uint64_t seed) : deals(seed ^ DealsSalt), cosmetic(seed) {}
    static RandomStreams FromSystem() { return RandomStreams(RandomStream::SystemSeed()); }

private:
    static constexpr std::uint64_t DealsSalt = 0xD1B54A32D192ED03ull;
};
