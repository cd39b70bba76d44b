// Layer edits of the pour animation: merging, draining and settling to whole units.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PuzzleTestHelpers.h"
#include "puzzle/WaterLayers.h"

namespace {

constexpr int Red = 1, Blue = 2;

class WaterLayersTest : public testing::Test {
protected:
    std::shared_ptr<std::vector<WaterData>> list =
        std::make_shared<std::vector<WaterData>>(std::vector<WaterData>{{Blue, 1}, {Red, 2}});
    WaterLayers layers{list};
};

TEST_F(WaterLayersTest, EditsLandInTheSharedListAndTheRunningTotal) {
    EXPECT_FLOAT_EQ(layers.WaterHeight(), 3.0f);
    layers.AddWater(Red, 0.5f);
    layers.AddWater(Blue, 0.25f);
    EXPECT_EQ(Describe(list.get()), "[2:1 1:2.5 2:0.25]");
    EXPECT_FLOAT_EQ(layers.WaterHeight(), 3.75f);
    EXPECT_EQ(layers.TopWaterColorId(), Blue);
}

TEST_F(WaterLayersTest, RemoveStopsAtZeroAndKeepsTheLayerUntilRounded) {
    layers.RemoveWater(5.0f);
    EXPECT_EQ(Describe(list.get()), "[2:1 1:0]");
    EXPECT_FLOAT_EQ(layers.WaterHeight(), 0.0f);
    layers.RoundLastWaterSegment();
    EXPECT_EQ(Describe(list.get()), "[2:1]");
}

TEST(WaterLayersEmptyTest, EditsOnAnEmptyListLeaveItAloneExceptAdd) {
    auto list = std::make_shared<std::vector<WaterData>>();
    WaterLayers layers(list);
    layers.RemoveWater(1.0f);
    layers.RoundLastWaterSegment();
    EXPECT_TRUE(list->empty());
    EXPECT_EQ(layers.TopWaterColorId(), -1);
    layers.AddWater(Red, 1.0f);
    EXPECT_EQ(Describe(list.get()), "[1:1]");
}

struct RoundCase {
    float height;
    std::vector<WaterData> after;
};

class RoundTest : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundTest, RoundsTopLayerHalfToEvenAndDropsEmptyLayers) {
    auto list = std::make_shared<std::vector<WaterData>>(
        std::vector<WaterData>{{Blue, 1}, {Red, GetParam().height}});
    WaterLayers layers(list);
    layers.RoundLastWaterSegment();
    EXPECT_EQ(Describe(list.get()), Describe(&GetParam().after));
    EXPECT_FLOAT_EQ(layers.WaterHeight(), 1.0f + GetParam().height);  // total is not rounded
}

INSTANTIATE_TEST_SUITE_P(Heights, RoundTest,
                         testing::Values(RoundCase{0.0000003f, {{Blue, 1}}},
                                         RoundCase{2.9999998f, {{Blue, 1}, {Red, 3}}},
                                         RoundCase{0.5f, {{Blue, 1}}},
                                         RoundCase{1.5f, {{Blue, 1}, {Red, 2}}},
                                         RoundCase{2.5f, {{Blue, 1}, {Red, 2}}},
                                         RoundCase{1.4999f, {{Blue, 1}, {Red, 1}}}));

}  // namespace
