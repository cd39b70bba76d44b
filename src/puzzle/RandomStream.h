// One random sequence as a value: xoshiro256** seeded through splitmix64, with our own range
// reduction, so a seed gives the same draws on every compiler and platform. Copying a stream
// forks it; a stream is never shared between threads.
#pragma once

#include <array>
#include <cstdint>

class RandomStream {
public:
    // Seeded with 0; a stream that matters is seeded by its owner.
    RandomStream() { Seed(0); }
    explicit RandomStream(std::uint64_t seed) { Seed(seed); }

    void Seed(std::uint64_t seed);
    // A seed from the system's entropy and the clock, different at every call.
    static std::uint64_t SystemSeed();

    // Raw 64 random bits.
    std::uint64_t NextUInt64();
    // Uniform over [min, max); answers min when max <= min.
    std::int32_t Range(std::int32_t min, std::int32_t max);
    // Uniform over [min, max], both ends included.
    float Range(float min, float max);

    bool operator==(const RandomStream&) const = default;

private:
    std::array<std::uint64_t, 4> s{};
};
