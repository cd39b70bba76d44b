#include "puzzle/RandomStream.h"

#include <chrono>
#include <random>

namespace {
std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void RandomStream::Seed(std::uint64_t seed) {
    for (auto& word : s) {
        seed += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        word = z ^ (z >> 31);
    }
}

std::uint64_t RandomStream::SystemSeed() {
    std::random_device device;
    const auto clock =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return (static_cast<std::uint64_t>(device()) << 32 ^ device()) ^ clock;
}

std::uint64_t RandomStream::NextUInt64() {
    const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

std::int32_t RandomStream::Range(std::int32_t min, std::int32_t max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Reject the top sliver of the 64-bit range so every value is equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw = NextUInt64();
    while (draw >= limit) draw = NextUInt64();
    return static_cast<std::int32_t>(min + static_cast<std::int64_t>(draw % span));
}

float RandomStream::Range(float min, float max) {
    // 24 bits over [0, 2^24 - 1] divided by 2^24 - 1 reaches both ends exactly.
    constexpr float top = static_cast<float>((1u << 24) - 1u);
    const float unit = static_cast<float>(NextUInt64() >> 40) / top;
    return min + (max - min) * unit;
}
