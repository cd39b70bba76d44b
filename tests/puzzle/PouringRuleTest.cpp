// The pouring rule and the tube model it works on.
#include <gtest/gtest.h>

#include <vector>

#include "PuzzleTestHelpers.h"
#include "puzzle/PouringRule.h"
#include "puzzle/TubeModel.h"

namespace {

constexpr int Red = 1, Blue = 2, Green = 3, Yellow = 4;

struct PourCase {
    const char* name;
    std::vector<WaterData> giver;
    std::vector<WaterData> receiver;
    bool accepted;
    int amount;
    std::vector<WaterData> giverAfter;
    std::vector<WaterData> receiverAfter;
};

TubeModel TubeOf(const std::vector<WaterData>& layers) {
    TubeData data;
    *data.waterData = layers;
    TubeModel tube;
    tube.SetInitialData(data);
    return tube;
}

class PourTest : public testing::TestWithParam<PourCase> {};

TEST_P(PourTest, MovesWhatFitsAndKeepsTotalsInStep) {
    const PourCase& c = GetParam();
    TubeModel giver = TubeOf(c.giver);
    TubeModel receiver = TubeOf(c.receiver);
    const PourDecision decided = PouringRule::Decide(giver, receiver);
    const PourDecision poured = PouringRule::PourAtRest(giver, receiver);

    EXPECT_EQ(decided.accepted, c.accepted);
    EXPECT_EQ(decided.amount, c.amount);
    EXPECT_EQ(poured.amount, decided.amount);
    EXPECT_EQ(Describe(giver.waterData.get()), Describe(&c.giverAfter));
    EXPECT_EQ(Describe(receiver.waterData.get()), Describe(&c.receiverAfter));
    // At rest the integer totals match the layers again.
    EXPECT_EQ(giver.CurrentWaterHeight(), TubeOf(c.giverAfter).CurrentWaterHeight());
    EXPECT_EQ(receiver.CurrentWaterHeight(), TubeOf(c.receiverAfter).CurrentWaterHeight());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PourTest,
    testing::Values(PourCase{"PartOfLayerFillsReceiver",
                             {{Green, 1}, {Red, 3}},
                             {{Red, 2}},
                             true,
                             2,
                             {{Green, 1}, {Red, 1}},
                             {{Red, 4}}},
                    PourCase{"WholeLayerMergesOnMatchingTop",
                             {{Blue, 2}},
                             {{Yellow, 1}, {Blue, 1}},
                             true,
                             2,
                             {},
                             {{Yellow, 1}, {Blue, 3}}},
                    PourCase{"EmptyReceiverTakesWholeTop",
                             {{Green, 1}, {Red, 3}},
                             {},
                             true,
                             3,
                             {{Green, 1}},
                             {{Red, 3}}},
                    PourCase{"EmptyReceiverTakesFullTube", {{Red, 4}}, {}, true, 4, {}, {{Red, 4}}},
                    PourCase{"FullReceiverRefusesSameColour",
                             {{Red, 1}},
                             {{Blue, 1}, {Red, 3}},
                             false,
                             0,
                             {{Red, 1}},
                             {{Blue, 1}, {Red, 3}}},
                    PourCase{"FullReceiverRefusesOtherColour",
                             {{Green, 1}},
                             {{Red, 4}},
                             false,
                             0,
                             {{Green, 1}},
                             {{Red, 4}}},
                    PourCase{"ReceiverWithRoomRefusesOtherTop",
                             {{Green, 2}},
                             {{Red, 1}},
                             false,
                             0,
                             {{Green, 2}},
                             {{Red, 1}}},
                    PourCase{"EmptyGiverMovesNothing", {}, {}, false, 0, {}, {}}),
    [](const auto& tp) { return tp.param.name; });

TEST(PouringRuleTest, DecideFromRawQuantitiesTruncatesAFractionalTop) {
    // A top still settling at 1.5 units moves one whole unit into a tube holding 2.
    const PourDecision d = PouringRule::Decide(2, Red, Red, 1.5f);
    EXPECT_TRUE(d.accepted);
    EXPECT_EQ(d.amount, 1);
    EXPECT_FALSE(PouringRule::Decide(3, -1, Red, 0.5f).accepted);  // nothing whole to move
}

TEST(TubeModelTest, EmptyTubeQueriesAndInitialDataCopyOfTheRecord) {
    TubeModel empty;
    EXPECT_EQ(empty.TopColorId(), -1);
    EXPECT_EQ(empty.TopWaterHeight(), 0.0f);
    EXPECT_EQ(empty.ColorCount(), 0);
    EXPECT_EQ(TubeModel::GlassHeight(), 4);
    empty.waterData.reset();
    EXPECT_EQ(empty.ColorCount(), 0);
    EXPECT_EQ(empty.TopColorId(), -1);

    TubeData record = MakeTubeData({{Blue, 1}, {Red, 3}});
    TubeModel tube;
    const auto ownList = tube.waterData;
    tube.SetInitialData(record);
    EXPECT_EQ(tube.waterData, ownList);  // the view keeps working on the same list
    EXPECT_EQ(tube.CurrentWaterHeight(), 4);
    EXPECT_EQ(tube.ColorCount(), 2);
    EXPECT_FALSE(tube.IsComplete());

    TubeModel other = MakeTube({});
    PouringRule::PourAtRest(tube, other);
    EXPECT_EQ(Describe(record.waterData.get()), "[2:1 1:3]");  // play never edits the record
    EXPECT_EQ(tube.tubeData.waterData, record.waterData);
    EXPECT_EQ(Describe(other.waterData.get()), "[1:3]");
    EXPECT_FALSE(other.IsComplete());
}

}  // namespace
