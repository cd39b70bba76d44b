// Level record tubes: insertion rules, totals and the shared layer list of copies.
#include <gtest/gtest.h>

#include <vector>

#include "PuzzleTestHelpers.h"
#include "puzzle/TubeData.h"

namespace {

constexpr int Red = 1, Blue = 2, Green = 3;

struct InsertCase {
    const char* name;
    TubeData tube;
    int colorId;
    int height;
    bool accepted;
    std::vector<WaterData> after;
};

class TubeDataInsertTest : public testing::TestWithParam<InsertCase> {};

TEST_P(TubeDataInsertTest, AcceptsOrRefusesAndLeavesTheExpectedLayers) {
    InsertCase c = GetParam();
    c.tube.waterData = std::make_shared<std::vector<WaterData>>(*c.tube.waterData);  // own copy
    EXPECT_EQ(c.tube.TryInsertWater(c.colorId, c.height), c.accepted);
    EXPECT_EQ(Describe(c.tube.waterData.get()), Describe(&c.after));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TubeDataInsertTest,
    testing::Values(
        InsertCase{"WouldCompleteTube", MakeTubeData({{Red, 3}}), Red, 1, false, {{Red, 3}}},
        InsertCase{"MergesIntoTopOfSameColour",
                   MakeTubeData({{Blue, 1}, {Red, 2}}),
                   Red,
                   1,
                   true,
                   {{Blue, 1}, {Red, 3}}},
        InsertCase{"OverflowsGlass",
                   MakeTubeData({{Blue, 2}, {Red, 2}}),
                   Red,
                   1,
                   false,
                   {{Blue, 2}, {Red, 2}}},
        InsertCase{
            "AppendsOtherColour", MakeTubeData({{Blue, 2}}), Red, 2, true, {{Blue, 2}, {Red, 2}}},
        InsertCase{"FillsToFourWithTwoColours",
                   MakeTubeData({{Blue, 3}}),
                   Red,
                   1,
                   true,
                   {{Blue, 3}, {Red, 1}}},
        InsertCase{"EmptyTubeTakesBlock", MakeTubeData({}), Green, 3, true, {{Green, 3}}},
        InsertCase{"EmptyTubeRefusesFullColour", MakeTubeData({}), Green, 5, false, {}},
        InsertCase{"CapZeroRefusesAll", MakeTubeData({}, 0), Green, 1, false, {}},
        InsertCase{
            "CapTwoTakesTwo", MakeTubeData({{Red, 1}}, 2), Green, 1, true, {{Red, 1}, {Green, 1}}},
        InsertCase{"CapTwoRefusesThird",
                   MakeTubeData({{Red, 1}, {Green, 1}}, 2),
                   Blue,
                   1,
                   false,
                   {{Red, 1}, {Green, 1}}}),
    [](const auto& tp) { return tp.param.name; });

TEST(TubeDataTest, TotalTruncatesEachLayerAndTopColourReportsEmptyAsMinusOne) {
    TubeData tube = MakeTubeData({{Red, 1.9f}, {Blue, 1.9f}});
    EXPECT_EQ(tube.CurrentWaterHeight(), 2);  // 1 + 1, not trunc(3.8)
    EXPECT_EQ(tube.TopColorId(), Blue);

    TubeData empty;
    EXPECT_EQ(empty.CurrentWaterHeight(), 0);
    EXPECT_EQ(empty.TopColorId(), -1);
    EXPECT_EQ(empty.MaxInitialHeight(), INT32_MAX);

    TubeData absent;
    absent.waterData.reset();
    EXPECT_EQ(absent.CurrentWaterHeight(), 0);
    EXPECT_EQ(absent.TopColorId(), -1);
    EXPECT_TRUE(absent.TryInsertOneHeightOfWater(Red));  // gets a list of its own
    EXPECT_EQ(absent.CurrentWaterHeight(), 1);
}

TEST(TubeDataTest, CopySharesLayersButNotTheCap) {
    std::vector<TubeData> tubes(1);
    TubeData copy = tubes[0];
    ASSERT_TRUE(copy.TryInsertWater(Red, 2));
    copy.SetMaxInitialHeight(1);
    EXPECT_EQ(tubes[0].CurrentWaterHeight(), 2);
    EXPECT_EQ(tubes[0].MaxInitialHeight(), INT32_MAX);
}

}  // namespace
