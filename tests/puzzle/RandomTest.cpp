// The shared random source: ranges, inclusive float ends and reproducible seeds.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "puzzle/IntegerRange.h"
#include "puzzle/Random.h"
#include "puzzle/RandomFloat.h"
#include "puzzle/RandomInt.h"

namespace {

constexpr int Draws = 2000;

TEST(RandomTest, IntegerRangeCoversMinToMaxExclusiveAndAnswersMinWhenEmpty) {
    Random::Seed(1);
    struct Case {
        std::int32_t min, max;
    };
    for (const Case c : {Case{0, 1}, Case{-3, 2}, Case{5, 12}}) {
        std::set<std::int32_t> seen;
        for (int i = 0; i < Draws; ++i) seen.insert(Random::Range(c.min, c.max));
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min);
        EXPECT_EQ(*seen.begin(), c.min);
        EXPECT_EQ(*seen.rbegin(), c.max - 1);
    }
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(4, -7), 4);
    const std::int32_t wide = Random::Range(INT32_MIN, INT32_MAX);  // span does not overflow
    EXPECT_LT(wide, INT32_MAX);
}

TEST(RandomTest, FloatRangeStaysWithinBothEnds) {
    Random::Seed(2);
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < Draws; ++i) {
        const float f = Random::Range(0.0f, 1.0f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        low = std::min(low, f);
        high = std::max(high, f);
    }
    EXPECT_LT(low, 0.01f);
    EXPECT_GT(high, 0.99f);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, SameSeedGivesTheSameDrawsAndOtherSeedsOthers) {
    auto draws = [](std::uint64_t seed) {
        Random::Seed(seed);
        std::vector<std::uint64_t> out;
        for (int i = 0; i < 8; ++i) out.push_back(Random::NextUInt64());
        return out;
    };
    EXPECT_EQ(draws(77), draws(77));
    EXPECT_NE(draws(77), draws(78));
}

// Sparkles, colour picks and the shop's flashes draw from the cosmetic stream: however many of
// them a run makes, the deal seeds that follow are the same.
TEST(RandomTest, CosmeticDrawsNeverMoveTheDealStream) {
    Random::Seed(9);
    const std::uint64_t first = Random::NextDealSeed();
    const std::uint64_t second = Random::NextDealSeed();
    Random::Seed(9);
    for (int i = 0; i < 100; ++i) {
        Random::Range(0, 10);
        Random::Range(0.0f, 1.0f);
        Random::NextUInt64();
    }
    EXPECT_EQ(Random::NextDealSeed(), first);
    EXPECT_EQ(Random::NextDealSeed(), second);
    // One seed, two streams apart from each other.
    const RandomStreams streams(9);
    EXPECT_NE(streams.deals, streams.cosmetic);
    RandomStream copy = streams.cosmetic;
    EXPECT_EQ(copy.NextUInt64(), RandomStream(9).NextUInt64()) << "a copy forks the stream";
}

TEST(RandomRecordsTest, PinnedValueStaysUntilPinnedAndConversionsDrawFresh) {
    Random::Seed(3);
    RandomInt dice(2, 5);
    EXPECT_EQ(dice.PinnedValue(), 2);
    std::set<std::int32_t> seen;
    for (int i = 0; i < 200; ++i) seen.insert(static_cast<std::int32_t>(dice));
    EXPECT_EQ(seen, (std::set<std::int32_t>{2, 3, 4}));
    EXPECT_EQ(dice.PinnedValue(), 2);
    std::set<std::int32_t> pinned;
    for (int i = 0; i < 200; ++i) {
        dice.PinAValue();
        pinned.insert(dice.PinnedValue());
    }
    EXPECT_EQ(pinned, (std::set<std::int32_t>{2, 3, 4}));

    RandomFloat force(-1.0f, 1.0f);
    EXPECT_EQ(force.PinnedValue(), -1.0f);
    for (int i = 0; i < 200; ++i) {
        const auto f = static_cast<float>(force);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        force.PinAValue();
        ASSERT_GE(force.PinnedValue(), -1.0f);
        ASSERT_LE(force.PinnedValue(), 1.0f);
    }

    const IntegerRange range("few", 7, 9, 1.0f);
    std::set<std::int32_t> values;
    for (int i = 0; i < 200; ++i) values.insert(range.Value());
    EXPECT_EQ(values, (std::set<std::int32_t>{7, 8}));
}

}  // namespace
