// The generator's fair-deal setting: off deals exactly the generator's first accepted deal.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/AssetPath.h"
#include "flow/LevelGenerator.h"
#include "framework/WorkerThreads.h"
#include "support/TempFolder.h"
#include "support/WithoutWorkerThreads.h"

namespace {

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
    EXPECT_EQ(Layout(*entry),
              "| 5x3 7x1 | 0x3 5x1 | 10x3 3x1 | 4x3 7x1 | 3x1 4x1 7x1 3x1 | 10x1 7x1 0x1 3x1 | | ");
    EXPECT_EQ(generator.LastDeal().redeals, 0);
    EXPECT_EQ(generator.LastDeal().solvability, Solvability::Unknown) << "no solver run";
}

// A prepared deal is the very deal its seed gives when dealt on the spot: the worker decides it,
// the re-deals continue the seed's own stream.
TEST(FairDealGeneratorTest, APreparedDealIsTheOneItsSeedDealsAndStandsInForAFreshOne) {
    LevelGenerator generator;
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
    EXPECT_EQ(generator.LastDeal().redeals, 1);

    // A fresh deal of the level (no seed of its own) takes whatever was prepared for it.
    generator.Prepare(generator.FreshDeal(4));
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
    EXPECT_TRUE(Orin::Core::WorkerThreads::RunQueued(std::chrono::steady_clock::duration::zero()));
    const auto entry = generator.GetLevel({4, 12, 162});
    EXPECT_EQ(Orin::Core::WorkerThreads::Queued(), 0u);
    EXPECT_NE(Solver().Solve(*entry).solvability, Solvability::Unsolvable);
    EXPECT_NE(generator.LastDeal().solvability, Solvability::Unknown);
    Orin::Core::WorkerThreads::SetSliced(false);
}

TEST(FairDealGeneratorTest, TheSettingIsReadFromTheLevelsFile) {
    EXPECT_TRUE(LevelGenerator::ReadDealSolvableOnly(AssetPath("levels.json")));
    const testsupport::TempFolder folder;
    const auto path = folder.path / "levels.json";
    const auto write = [&path](const std::string& text) {
        std::ofstream(path) << text;
        return path;
    };
    EXPECT_FALSE(LevelGenerator::ReadDealSolvableOnly(write(R"({"colorCountByLevels": [3]})")));
    EXPECT_TRUE(LevelGenerator::ReadDealSolvableOnly(
        write(R"({"dealSolvableOnly": true, "colorCountByLevels": [3]})")));
    EXPECT_THROW(LevelGenerator::ReadDealSolvableOnly(
                     write(R"({"dealSolvableOnly": "yes", "colorCountByLevels": [3]})")),
                 DataFileError);
}

}  // namespace
