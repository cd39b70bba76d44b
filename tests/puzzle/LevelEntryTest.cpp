// Level generation: invariants over many seeded levels of every colour count, and a golden level.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "PuzzleTestHelpers.h"
#include "puzzle/FairDeal.h"
#include "puzzle/LevelEntry.h"
#include "puzzle/Random.h"

namespace {

constexpr int LevelsPerCount = 150;

bool IsAdditional(const LevelEntry& level, int index) {
    const auto& extra = level.additionalTubeIndexes;
    return std::find(extra.begin(), extra.end(), index) != extra.end();
}

// Generates like the constructor does, keeping what the accepted attempt decided.
LevelEntry::GenerationStats GenerateAccepted(LevelEntry& level, int colorCount,
                                             RandomStream& stream) {
    LevelEntry::GenerationStats stats;
    while (!level.GenerateData(colorCount, stats, stream)) {
    }
    return stats;
}

class GenerationTest : public testing::TestWithParam<int> {
protected:
    RandomStream stream{1000 + static_cast<std::uint64_t>(GetParam())};
};

TEST_P(GenerationTest, EveryAcceptedLevelKeepsTheLevelInvariants) {
    const int colorCount = GetParam();
    const int additional = colorCount < 3 ? 1 : 2;
    const int tubeCount = colorCount + additional;
    std::set<int> capsSeen, soleIndexesSeen;
    for (int n = 0; n < LevelsPerCount; ++n) {
        LevelEntry level;
        const auto stats = GenerateAccepted(level, colorCount, stream);
        SCOPED_TRACE(testing::Message() << "level " << n);
        ASSERT_EQ(static_cast<int>(level.tubes.size()), tubeCount);
        ASSERT_TRUE(level.IsTotalWaterValid(colorCount));

        // Additional tubes: one anywhere below three colours, else one in each half, ascending.
        ASSERT_EQ(static_cast<int>(level.additionalTubeIndexes.size()), additional);
        if (additional == 1) {
            soleIndexesSeen.insert(level.additionalTubeIndexes[0]);
        } else {
            EXPECT_LT(level.additionalTubeIndexes[0], tubeCount / 2);
            EXPECT_GE(level.additionalTubeIndexes[1], tubeCount / 2);
            EXPECT_LT(level.additionalTubeIndexes[1], tubeCount);
        }

        std::map<int, int> unitsByColour;
        std::map<int, int> layersByHeight;
        for (int t = 0; t < tubeCount; ++t) {
            const TubeData& tube = level.tubes[static_cast<std::size_t>(t)];
            const auto& layers = *tube.waterData;
            SCOPED_TRACE(testing::Message() << "tube " << t << " " << Describe(&layers));
            EXPECT_LE(tube.CurrentWaterHeight(), TubeData::GlassHeight);
            EXPECT_FALSE(layers.size() == 1 && tube.CurrentWaterHeight() == 4) << "complete";
            if (IsAdditional(level, t)) {
                const int cap = tube.MaxInitialHeight();
                capsSeen.insert(cap);
                EXPECT_LE(tube.CurrentWaterHeight(), cap);
                if (colorCount >= 3) {
                    EXPECT_EQ(cap, 0);
                }
            } else {
                EXPECT_EQ(tube.MaxInitialHeight(), INT32_MAX);
            }
            for (std::size_t i = 0; i < layers.size(); ++i) {
                EXPECT_GE(layers[i].height, 1.0f);
                EXPECT_EQ(layers[i].height, static_cast<float>(static_cast<int>(layers[i].height)));
                if (i > 0) {
                    EXPECT_NE(layers[i].colorId, layers[i - 1].colorId) << "unmerged";
                }
                unitsByColour[layers[i].colorId] += static_cast<int>(layers[i].height);
                ++layersByHeight[static_cast<int>(layers[i].height)];
            }
        }
        EXPECT_EQ(static_cast<int>(unitsByColour.size()), colorCount);
        for (const auto& [colorId, units] : unitsByColour) {
            EXPECT_GE(colorId, 0);
            EXPECT_LT(colorId, 12);
            EXPECT_EQ(units, 4) << "colour " << colorId;
        }

        if (colorCount < 5) {
            EXPECT_GE(stats.threeBlockCount, 1);
            EXPECT_LE(stats.threeBlockCount, std::min(2, colorCount));
            // One colour has no second colour for a 2-block.
            EXPECT_EQ(stats.threeBlockCount + stats.twoBlockCount, colorCount == 1 ? 1 : 2);
        } else {
            // Dealt in turn, never onto the own colour: only blocks are thicker than one unit.
            EXPECT_LE(stats.threeBlockCount, 4);
            EXPECT_LE(stats.twoBlockCount, 2);
            EXPECT_EQ(layersByHeight[3], stats.threeBlockCount);
            EXPECT_EQ(layersByHeight[2], stats.twoBlockCount);
            EXPECT_EQ(layersByHeight[4], 0);
        }
    }
    if (colorCount < 3) {
        // The single additional tube may start with 0, 1 or 2 units, at any index... but an
        // accepted one-colour level needs room for the unit that its 3-block leaves over.
        const std::set<int> caps = colorCount == 1 ? std::set<int>{1, 2} : std::set<int>{0, 1, 2};
        EXPECT_EQ(capsSeen, caps);
        EXPECT_EQ(static_cast<int>(soleIndexesSeen.size()), tubeCount);
    }
}

INSTANTIATE_TEST_SUITE_P(ColourCounts, GenerationTest, testing::Range(1, 13),
                         [](const auto& tp) { return std::to_string(tp.param) + "Colours"; });

TEST(LevelEntryTest, BlocksGatherAtTheBottomOfTheFirstOrdinaryTubes) {
    RandomStream stream(7);
    for (int n = 0; n < 50; ++n) {
        LevelEntry level;
        const auto stats = GenerateAccepted(level, 8, stream);
        int ordinary = 0;
        for (int t = 0;
             t < static_cast<int>(level.tubes.size()) && ordinary < stats.threeBlockCount; ++t) {
            if (IsAdditional(level, t)) continue;
            EXPECT_EQ(level.tubes[static_cast<std::size_t>(t)].waterData->at(0).height, 3.0f);
            ++ordinary;
        }
    }
}

TEST(LevelEntryTest, ConstructorGeneratesUntilAcceptedAndEachAttemptStartsAfresh) {
    LevelEntry level(17, 6);
    EXPECT_EQ(level.levelId, 17);
    EXPECT_TRUE(level.IsTotalWaterValid(6));
    const auto firstTubes = level.tubes;
    std::string firstLayout;
    for (const auto& tube : firstTubes) firstLayout += Describe(tube.waterData.get());

    // Another attempt replaces the tube list instead of adding to the old one.
    RandomStream stream(99);
    GenerateAccepted(level, 3, stream);
    EXPECT_EQ(level.tubes.size(), 5u);
    EXPECT_TRUE(level.IsTotalWaterValid(3));
    std::string laterLayout;
    for (const auto& tube : firstTubes) laterLayout += Describe(tube.waterData.get());
    EXPECT_EQ(laterLayout, firstLayout);  // records handed out before are not reused
}

TEST(LevelEntryTest, RestartingTheSameLevelDealsANewLayout) {
    std::set<std::string> layouts;
    for (int n = 0; n < 5; ++n) {
        LevelEntry level(3, 7);
        std::string text;
        for (const auto& tube : level.tubes) text += Describe(tube.waterData.get());
        layouts.insert(text);
    }
    EXPECT_EQ(layouts.size(), 5u);
}

TEST(LevelEntryTest, MoreColoursThanThePaletteRaises) {
    LevelEntry level;
    EXPECT_THROW(level.GenerateData(13), std::out_of_range);
}

struct ValidCase {
    const char* name;
    int colorCount;
    std::vector<std::vector<WaterData>> tubes;
    bool valid;
};

class TotalWaterTest : public testing::TestWithParam<ValidCase> {};

TEST_P(TotalWaterTest, AcceptsExactlyFourUnitsOfEveryColour) {
    LevelEntry level;
    for (const auto& layers : GetParam().tubes) {
        level.tubes.emplace_back();
        *level.tubes.back().waterData = layers;
    }
    EXPECT_EQ(level.IsTotalWaterValid(GetParam().colorCount), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TotalWaterTest,
    testing::Values(ValidCase{"FourEach", 2, {{{0, 3}, {1, 1}}, {{1, 3}, {0, 1}}, {}}, true},
                    ValidCase{"OneShort", 2, {{{0, 3}, {1, 1}}, {{1, 3}}, {}}, false},
                    ValidCase{"FiveOfOneColour", 2, {{{0, 3}, {1, 1}}, {{0, 2}, {1, 2}}}, false},
                    ValidCase{"OverTheLimit", 1, {{{0, 3}}, {{1, 2}}}, false},
                    ValidCase{"TruncatesEachLayer", 1, {{{0, 2.9f}}, {{0, 2.9f}}}, true},
                    ValidCase{"RightTotalWrongSpread", 2, {{{0, 4}}, {{1, 2}}, {{2, 2}}}, true},
                    ValidCase{"NoColours", 0, {{}}, true}),
    [](const auto& tp) { return tp.param.name; });

// The same seed deals the same level on every platform: the generator and its ranges are ours.
TEST(LevelEntryTest, GoldenLevelForAFixedSeed) {
    LevelEntry level;
    FairDeal::Deal(level, 5, {}, 20240601);
    std::ostringstream text;
    for (const auto& tube : level.tubes) text << Describe(tube.waterData.get());
    text << " extra";
    for (int index : level.additionalTubeIndexes) text << ' ' << index;
    EXPECT_EQ(
        text.str(),
        "[5:3 8:1][][7:2 8:2][5:1 8:1 9:1 2:1][][7:1 9:1 2:1 9:1][2:1 7:1 9:1 2:1] extra 1 4");
}

}  // namespace
