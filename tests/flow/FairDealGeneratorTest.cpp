// The generator's fair-deal setting: off deals exactly the generator's first accepted deal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/AssetPath.h"
#include "flow/LevelGenerator.h"
#include "puzzle/Random.h"
#include "support/TempFolder.h"
#include "support/WithoutWorkerThreads.h"

namespace {

// Pins down how the level generator deals: the exact deal for a seed, the hand-over of a deal
// prepared ahead, and the setting read from the levels file. Layout turns a deal into text so that
// two deals compare as strings. The deals draw from the shared Random, so each test that compares
// or prepares deals seeds it first, and any extra draw after that changes the result.
std::string Layout(const LevelEntry& entry) {
    std::string text;
    for (const TubeData& tube : entry.tubes) {
        for (const WaterData& layer : *tube.waterData)
            text += std::to_string(layer.colorId) + "x" +
                    std::to_string(static_cast<int>(layer.height)) + " ";
        // The bar closes a tube, so an empty tube shows as a bar alone; the expected text below
        // starts and ends with one.
        text += "| ";
    }
    return text;
}

TEST(FairDealGeneratorTest, WithTheSettingOffAFixedSeedGivesTheSameDealAsEver) {
    LevelGenerator generator;
    generator.colorCountByLevels = {6};
    ASSERT_FALSE(generator.fairDeal.solvableOnly);
    Random::Seed(2026);
    bool repeated = true;
    const auto entry = generator.GetLevelEntry(0, false, repeated);
    // Eight tubes, two of them empty, with four units of each of six colours. The text depends on
    // the order of the random draws, so reordering them breaks it even when the deal stays valid.
    EXPECT_EQ(Layout(*entry),
              "| 5x3 7x1 | 0x3 5x1 | 10x3 3x1 | 4x3 7x1 | 3x1 4x1 7x1 3x1 | 10x1 7x1 0x1 3x1 | | ");
    EXPECT_EQ(generator.LastDeal().redeals, 0);
    // The same as the level's own constructor deals from the same seed.
    Random::Seed(2026);
    // Seeding again rewinds the random sequence, so the constructor sees the same draws as the
    // generator did.
    const LevelEntry plain(0, 6);
    EXPECT_EQ(Layout(*entry), Layout(plain));
}

TEST(FairDealGeneratorTest, APreparedDealIsTheOneSpawnedForItsLevel) {
    LevelGenerator generator;
    generator.colorCountByLevels = {12};
    generator.fairDeal.solvableOnly = true;
    Random::Seed(162);  // the first 12-colour deal of this seed cannot be sorted
    generator.Prepare(4);
    ASSERT_TRUE(generator.HasPrepared(4));
    bool repeated = true;
    const auto entry = generator.GetLevelEntry(4, false, repeated);
    EXPECT_EQ(entry->levelId, 4);
    // Taking the deal uses it up, so a second request for the level cannot get it again.
    EXPECT_FALSE(generator.HasPrepared(4));
    // Accepts an undecided result too; only a proven unsolvable deal fails.
    EXPECT_NE(Solver().Solve(*entry).solvability, Solvability::Unsolvable);

    generator.Prepare(5);
    generator.GetLevelEntry(6, false, repeated);
    EXPECT_FALSE(generator.HasPrepared(5)) << "a deal prepared for another level is dropped";
}

TEST(FairDealGeneratorTest, WithoutThreadsAPreparedUnsolvableDealIsStillNeverSpawned) {
    // Declared before the generator, so it is destroyed after it and covers the generator's whole
    // life.
    testsupport::WithoutWorkerThreads noThreads;
    LevelGenerator generator;
    generator.colorCountByLevels = {12};
    generator.fairDeal.solvableOnly = true;
    Random::Seed(162);  // the first 12-colour deal of this seed cannot be sorted
    generator.Prepare(4);
    ASSERT_TRUE(generator.HasPrepared(4));
    // Preparing again (a restart's deal) waits for the first verdict: without threads it is in.
    generator.Prepare(4);
    bool repeated = true;
    const auto entry = generator.GetLevelEntry(4, false, repeated);
    EXPECT_EQ(entry->levelId, 4);
    EXPECT_NE(Solver().Solve(*entry).solvability, Solvability::Unsolvable);
    // Stricter than the line above: the generator must have reached a verdict, not merely have
    // failed to disprove the deal.
    EXPECT_NE(generator.LastDeal().solvability, Solvability::Unknown);
}

TEST(FairDealGeneratorTest, TheSettingIsReadFromTheLevelsFile) {
    EXPECT_TRUE(LevelGenerator::ReadDealSolvableOnly(AssetPath("levels.json")));
    const testsupport::TempFolder folder;
    const auto path = folder.path / "levels.json";
    // The temporary stream truncates the old file and closes at the end of its statement, so the
    // text is fully written before the path is returned to the reader.
    const auto write = [&path](const std::string& text) {
        std::ofstream(path) << text;
        return path;
    };
    EXPECT_FALSE(LevelGenerator::ReadDealSolvableOnly(write(R"({"colorCountByLevels": [3]})")));
    EXPECT_TRUE(LevelGenerator::ReadDealSolvableOnly(
        write(R"({"dealSolvableOnly": true, "colorCountByLevels": [3]})")));
    // A missing key means off, but a value of the wrong type is an error and is not quietly read
    // as off.
    EXPECT_THROW(LevelGenerator::ReadDealSolvableOnly(
                     write(R"({"dealSolvableOnly": "yes", "colorCountByLevels": [3]})")),
                 DataFileError);
}

}  // namespace
