#include "puzzle/Random.h"

#include "framework/RunContext.h"

namespace {
// The run's streams, seeded from the system when a run context first asks for them.
struct StreamsRun {
    RandomStreams streams = RandomStreams::FromSystem();
};
}  // namespace

RandomStreams& Random::Streams() {
    return Orin::Core::RunContext::Current().Get<StreamsRun>().streams;
}

std::int32_t Random::Range(std::int32_t min, std::int32_t max) {
    return Streams().cosmetic.Range(min, max);
}

float Random::Range(float min, float max) {
    return Streams().cosmetic.Range(min, max);
}

void Random::Seed(std::uint64_t seed) {
    Streams() = RandomStreams(seed);
}

void Random::SeedFromSystem() {
    Streams() = RandomStreams::FromSystem();
}

std::uint64_t Random::NextUInt64() {
    return Streams().cosmetic.NextUInt64();
}

std::uint64_t Random::NextDealSeed() {
    return Streams().deals.NextUInt64();
}
