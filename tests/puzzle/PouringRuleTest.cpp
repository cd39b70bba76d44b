// The pouring rule and the tube model it works on.
#include <gtest/gtest.h>

#include <vector>

#include "PuzzleTestHelpers.h"
#include "puzzle/PouringRule.h"
#include "puzzle/TubeModel.h"
#include "puzzle/WaterLayers.h"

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

const std::vector<PourCase>& PourCases() {
    static const std::vector<PourCase> cases = {
        PourCase{"PartOfLayerFillsReceiver",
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
        PourCase{"EmptyGiverMovesNothing", {}, {}, false, 0, {}, {}}};
    return cases;
}

// The pours that go ahead: each is recorded, so each can be undone.
std::vector<PourCase> AcceptedPourCases() {
    std::vector<PourCase> accepted;
    for (const PourCase& c : PourCases())
        if (c.accepted) accepted.push_back(c);
    return accepted;
}

INSTANTIATE_TEST_SUITE_P(Cases, PourTest, testing::ValuesIn(PourCases()),
                         [](const auto& tp) { return tp.param.name; });

class UndoPourTest : public PourTest {};

// Undo right after the pour gives both tubes back exactly: layers, totals, completion, and the
// running totals of the editors over the lists.
TEST_P(UndoPourTest, UndoingAnAcceptedPourRestoresBothTubes) {
    const PourCase& c = GetParam();
    TubeModel giver = TubeOf(c.giver);
    TubeModel receiver = TubeOf(c.receiver);
    WaterLayers giverLayers(giver.waterData);
    WaterLayers receiverLayers(receiver.waterData);
    const PourDecision poured = PouringRule::PourAtRest(giver, receiver);
    ASSERT_TRUE(poured.accepted);
    const bool receiverWasComplete = receiver.IsComplete();
    giverLayers.SetWaterData(giver.waterData);
    receiverLayers.SetWaterData(receiver.waterData);

    PouringRule::Undo(giver, giverLayers, receiver, receiverLayers, poured.amount);

    EXPECT_EQ(Describe(giver.waterData.get()), Describe(&c.giver));
    EXPECT_EQ(Describe(receiver.waterData.get()), Describe(&c.receiver));
    EXPECT_EQ(giver.CurrentWaterHeight(), TubeOf(c.giver).CurrentWaterHeight());
    EXPECT_EQ(receiver.CurrentWaterHeight(), TubeOf(c.receiver).CurrentWaterHeight());
    EXPECT_FLOAT_EQ(giverLayers.WaterHeight(), static_cast<float>(giver.CurrentWaterHeight()));
    EXPECT_FLOAT_EQ(receiverLayers.WaterHeight(),
                    static_cast<float>(receiver.CurrentWaterHeight()));
    EXPECT_EQ(giverLayers.WaterDataList(), giver.waterData) << "edited in place";
    if (receiverWasComplete) {
        EXPECT_FALSE(receiver.IsComplete());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, UndoPourTest, testing::ValuesIn(AcceptedPourCases()),
                         [](const auto& tp) { return tp.param.name; });

TEST(PouringRuleTest, DecideFromRawQuantitiesTruncatesAFractionalTop) {
    // A top still settling at 1.5 units moves one whole unit into a tube holding 2.
    const PourDecision d = PouringRule::Decide(2, Red, Red, 1.5f);
    EXPECT_TRUE(d.accepted);
    EXPECT_EQ(d.amount, 1);
    EXPECT_FALSE(PouringRule::Decide(3, -1, Red, 0.5f).accepted);  // nothing whole to move
}

TEST(PouringRuleTest, PoursUndoneLastFirstRestoreTheInitialLayout) {
    TubeModel a = MakeTube({{Green, 1}, {Red, 3}});
    TubeModel b = MakeTube({{Red, 2}});
    TubeModel c = MakeTube({});
    const PourDecision first = PouringRule::PourAtRest(a, b);   // red 2 fills b
    const PourDecision second = PouringRule::PourAtRest(a, c);  // the red left over moves on
    ASSERT_TRUE(first.accepted && second.accepted);
    EXPECT_EQ(Describe(a.waterData.get()), "[3:1]");
    EXPECT_TRUE(b.IsComplete());

    PouringRule::Undo(a, c, second.amount);
    EXPECT_EQ(Describe(a.waterData.get()), "[3:1 1:1]");
    EXPECT_EQ(Describe(c.waterData.get()), "[]");
    PouringRule::Undo(a, b, first.amount);
    EXPECT_EQ(Describe(a.waterData.get()), "[3:1 1:3]");
    EXPECT_EQ(Describe(b.waterData.get()), "[1:2]");
    EXPECT_EQ(a.CurrentWaterHeight(), 4);
    EXPECT_EQ(b.CurrentWaterHeight(), 2);
    EXPECT_EQ(c.CurrentWaterHeight(), 0);
    EXPECT_FALSE(b.IsComplete());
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
