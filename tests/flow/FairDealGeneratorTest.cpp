// The generator's fair-deal setting: off deals exactly the generator's first accepted deal.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "engine/AssetPath.h"
#include "flow/LevelGenerator.h"
#include "framework/WorkerThreads.h"
#include "support/TempFolder.h"
#include "support/WithoutWorkerThreads.h"

namespace {

// Writes a deal as text so that two can be compared whole and a mismatch reads easily. A tube
// holding three units of colour 5 and then one of colour 7 becomes "5x3 7x1 | ", and an empty tube
// just "| ". The layer list is dereferenced unchecked, so even an empty tube needs one.
std::string Layout(const LevelEntry& entry) {
    std::string text;
    for (const TubeData& tube : entry.tubes) {
        for (const WaterData& layer : *tube.waterData)
            text += std::to_string(layer.colorId) + "x" +
                    std::to_string(static_cast<int>(layer.height)) + " ";
        text += "| ";
    }
    return text;
}

TEST(FairDealGeneratorTest, WithTheSettingOffAFixedSeedGivesTheSameDealAsEver) {
    LevelGenerator generator;
    generator.colorCountByLevels = {6};
    ASSERT_FALSE(generator.fairDeal.solvableOnly);
    const auto entry = generator.GetLevel({0, 6, 2026});
    // The text pins eight tubes: an empty one, six filled ones and another empty one. Each of the
    // six colours adds up to four units, such as colour 5 with 3 + 1. A change in how the
    // generator draws its random numbers shows up here.
    EXPECT_EQ(Layout(*entry),
              "| 5x3 7x1 | 0x3 5x1 | 10x3 3x1 | 4x3 7x1 | 3x1 4x1 7x1 3x1 | 10x1 7x1 0x1 3x1 | | ");
    EXPECT_EQ(generator.LastDeal().redeals, 0);
    EXPECT_EQ(generator.LastDeal().solvability, Solvability::Unknown) << "no solver run";
}

// A prepared deal is the very deal its seed gives when dealt on the spot: the worker decides it,
// the re-deals continue the seed's own stream.
TEST(FairDealGeneratorTest, APreparedDealIsTheOneItsSeedDealsAndStandsInForAFreshOne) {
    LevelGenerator generator;
    // The single entry also serves level 4: the fresh deal further down is compared with one of 12
    // colours.
    generator.colorCountByLevels = {12};
    generator.fairDeal.solvableOnly = true;
    LevelEntry onTheSpot;
    FairDeal::Deal(onTheSpot, 12, generator.fairDeal, 162);  // 162's first deal cannot be sorted

    generator.Prepare({4, 12, 162});
    ASSERT_TRUE(generator.HasPrepared(4));
    const auto entry = generator.GetLevel({4, 12, 162});
    EXPECT_EQ(entry->levelId, 4);
    EXPECT_FALSE(generator.HasPrepared(4));
    EXPECT_EQ(Layout(*entry), Layout(onTheSpot));
    // One re-deal: the seed's first deal was rejected and the next one accepted.
    EXPECT_EQ(generator.LastDeal().redeals, 1);

    // A fresh deal of the level (no seed of its own) takes whatever was prepared for it.
    generator.Prepare(generator.FreshDeal(4));
    // The request had no seed, so the one chosen while preparing is needed to repeat the deal
    // below. It is read before the deal is taken, since taking it leaves nothing prepared.
    const std::optional<std::uint64_t> seed = generator.PreparedSeed();
    ASSERT_TRUE(seed);
    bool repeated = true;
    const auto fresh = generator.GetLevelEntry(4, false, repeated);
    LevelEntry same;
    FairDeal::Deal(same, 12, generator.fairDeal, *seed);
    EXPECT_EQ(Layout(*fresh), Layout(same));

    struct Case {
        const char* what;
        LevelDeal asked;
    };
    // Each request differs from the prepared deal in one field only: level, colour count or seed.
    // The result must be what the requested seed deals, not the prepared layout.
    for (const Case& c :
         {Case{"another level", {6, 12, 162}}, Case{"another colour count", {5, 11, 162}},
          Case{"another seed of its own", {5, 12, 163}}}) {
        SCOPED_TRACE(c.what);
        generator.Prepare({5, 12, 162});
        const auto other = generator.GetLevel(c.asked);
        EXPECT_FALSE(generator.HasPrepared(5)) << "a deal prepared for another is dropped";
        LevelEntry expected;
        FairDeal::Deal(expected, c.asked.colorCount, generator.fairDeal, *c.asked.seed);
        EXPECT_EQ(Layout(*other), Layout(expected));
    }
}

TEST(FairDealGeneratorTest, WithoutThreadsAPreparedUnsolvableDealIsStillNeverSpawned) {
    testsupport::WithoutWorkerThreads noThreads;
    LevelGenerator generator;
    generator.colorCountByLevels = {12};
    generator.fairDeal.solvableOnly = true;
    generator.Prepare({4, 12, 162});  // the first 12-colour deal of this seed cannot be sorted
    ASSERT_TRUE(generator.HasPrepared(4));
    // Preparing again (a restart's deal) waits for the first verdict: without threads it is in.
    generator.Prepare({4, 12, 162});
    const auto entry = generator.GetLevel({4, 12, 162});
    EXPECT_EQ(entry->levelId, 4);
    // The two checks work together: an independent solver must not find the deal unsolvable, and
    // the report must carry a real verdict, so an unjudged deal cannot pass.
    EXPECT_NE(Solver().Solve(*entry).solvability, Solvability::Unsolvable);
    EXPECT_NE(generator.LastDeal().solvability, Solvability::Unknown);
}

// The page's way: the verdict comes over frames' slices, and a deal asked for before it came
// waits for it (the run finishes there) rather than spawning an unjudged deal.
TEST(FairDealGeneratorTest, SlicedAPreparedDealIsJudgedBetweenFramesOrWhenTaken) {
    testsupport::WithoutWorkerThreads noThreads;
    Orin::Core::WorkerThreads::SetSliced(true);
    LevelGenerator generator;
    generator.colorCountByLevels = {12};
    generator.fairDeal.solvableOnly = true;
    generator.Prepare({4, 12, 162});  // the first 12-colour deal of this seed cannot be sorted
    EXPECT_EQ(Orin::Core::WorkerThreads::Queued(), 1u);
    // A zero time budget lets the queue run without requiring the verdict to be finished. GetLevel
    // has to complete whatever is left, which is why the queue must be empty after it.
    EXPECT_TRUE(Orin::Core::WorkerThreads::RunQueued(std::chrono::steady_clock::duration::zero()));
    const auto entry = generator.GetLevel({4, 12, 162});
    EXPECT_EQ(Orin::Core::WorkerThreads::Queued(), 0u);
    EXPECT_NE(Solver().Solve(*entry).solvability, Solvability::Unsolvable);
    EXPECT_NE(generator.LastDeal().solvability, Solvability::Unknown);
    // The switch is static and outlives the test, so it is put back by hand. The checks above are
    // EXPECTs, which carry on after a failure and so still reach this line.
    Orin::Core::WorkerThreads::SetSliced(false);
}

TEST(FairDealGeneratorTest, TheSettingIsReadFromTheLevelsFile) {
    EXPECT_TRUE(LevelGenerator::ReadDealSolvableOnly(AssetPath("levels.json")));
    const testsupport::TempFolder folder;
    const auto path = folder.path / "levels.json";
    // Each call replaces the file's contents. The temporary stream closes at the end of its
    // statement, so the text is fully written before the path is handed to the reader.
    const auto write = [&path](const std::string& text) {
        std::ofstream(path) << text;
        return path;
    };
    // A file without the key reads as off, while a value of the wrong type is an error rather than
    // a default.
    EXPECT_FALSE(LevelGenerator::ReadDealSolvableOnly(write(R"({"colorCountByLevels": [3]})")));
    EXPECT_TRUE(LevelGenerator::ReadDealSolvableOnly(
        write(R"({"dealSolvableOnly": true, "colorCountByLevels": [3]})")));
    EXPECT_THROW(LevelGenerator::ReadDealSolvableOnly(
                     write(R"({"dealSolvableOnly": "yes", "colorCountByLevels": [3]})")),
                 DataFileError);
}

// Update is the frame's step; the test takes the frames.
struct SteppedGenerator : LevelGenerator {
    using LevelGenerator::Update;
};

TEST(FairDealGeneratorTest, AGradedDealIsTheOneItsSeedDealsWhetherTheWorkerFinishedOrNot) {
    // With 0 frames the deal is taken straight after preparing, so GetLevel may have to wait or
    // finish the work. With 300 the worker gets at least 300 ms first. Both must give the same
    // deal.
    for (const int frames : {0, 300}) {
        SCOPED_TRACE(testing::Message() << frames << " frames for the worker");
        SteppedGenerator generator;
        generator.colorCountByLevels = {8};
        generator.fairDeal.solvableOnly = true;
        // At most six draws, aiming for a score from 34 to 36. The only point is at level 0, yet
        // level 3 must still get a band from it.
        generator.difficultyCurve = {true, 6, {{0, 34, 36}}};
        const LevelDeal wanted = generator.FreshDeal(3);
        ASSERT_TRUE(wanted.band);
        generator.Prepare(wanted);
        const std::optional<std::uint64_t> seed = generator.PreparedSeed();
        ASSERT_TRUE(seed);
        for (int frame = 0; frame < frames; ++frame) {
            generator.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const auto entry = generator.GetLevel(wanted);
        const FairDealReport deal = generator.LastDeal();
        EXPECT_GE(deal.draws, 1);
        EXPECT_LE(deal.draws, 6);
        ASSERT_TRUE(deal.score);
        // A score outside the band is accepted only once all six draws are spent; missing it after
        // four, say, fails.
        EXPECT_TRUE(wanted.band->Contains(*deal.score) || deal.draws == 6) << *deal.score;
        ASSERT_TRUE(deal.shortest);
        // The reported shortest solution is checked against a separate solver run on the deal
        // actually handed out, so a report left over from a rejected draw would show.
        EXPECT_EQ(*deal.shortest, static_cast<int>(Solver().Solve(*entry).moves.size()));
        EXPECT_EQ(entry->levelId, 3);

        LevelEntry onTheSpot;
        // The comparison deal uses the options made for this request, not the plain fairDeal
        // settings the ungraded tests pass, and must match in draw count as well as layout.
        const FairDealReport spot =
            FairDeal::Deal(onTheSpot, 8, generator.OptionsFor(wanted), *seed);
        EXPECT_EQ(Layout(*entry), Layout(onTheSpot));
        EXPECT_EQ(deal.draws, spot.draws);
    }
}

TEST(FairDealGeneratorTest, TheCurveIsReadFromTheLevelsFileAndCheckedThere) {
    EXPECT_TRUE(LevelGenerator::ReadDifficultyCurve(AssetPath("levels.json")).enabled);
    const testsupport::TempFolder folder;
    const auto path = folder.path / "levels.json";
    // The fragment goes in after the first key, so it must bring its own leading comma. An empty
    // fragment still leaves valid JSON, a file with no curve, which reads as disabled.
    const auto write = [&path](const std::string& curve) {
        std::ofstream(path) << R"({"colorCountByLevels": [3])" << curve << "}";
        return path;
    };
    EXPECT_FALSE(LevelGenerator::ReadDifficultyCurve(write("")).enabled);
    const DifficultyCurve curve = LevelGenerator::ReadDifficultyCurve(write(
        R"(, "difficultyCurve": {"enabled": true, "maxDraws": 4, "points": [{"level": 1, "low": 2, "high": 3}]})"));
    EXPECT_TRUE(curve.enabled);
    EXPECT_EQ(curve.maxDraws, 4);
    ASSERT_EQ(curve.points.size(), 1u);
    EXPECT_DOUBLE_EQ(curve.points[0].high, 3);
    // Each text breaks one rule: no draws allowed, a low of 5 above a high of 3, two points at
    // level 4, and an enabled curve without points.
    for (
        const char* broken : {
            R"(, "difficultyCurve": {"enabled": true, "maxDraws": 0, "points": [{"level": 1, "low": 2, "high": 3}]})",
            R"(, "difficultyCurve": {"enabled": true, "maxDraws": 4, "points": [{"level": 1, "low": 5, "high": 3}]})",
            R"(, "difficultyCurve": {"enabled": true, "maxDraws": 4, "points": [{"level": 4, "low": 1, "high": 3}, {"level": 4, "low": 2, "high": 3}]})",
            R"(, "difficultyCurve": {"enabled": true, "maxDraws": 4, "points": []})",
        }) {
        SCOPED_TRACE(broken);
        EXPECT_THROW(LevelGenerator::ReadDifficultyCurve(write(broken)), DataFileError);
    }
}

}  // namespace
