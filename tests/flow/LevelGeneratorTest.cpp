// Colour counts by level, the levels file, and the entries the generator deals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/AssetPath.h"
#include "flow/LevelGenerator.h"
#include "puzzle/Solver.h"

namespace {

std::set<std::int32_t> Colours(const LevelEntry& entry) {
    std::set<std::int32_t> colours;
    for (const TubeData& tube : entry.tubes)
        for (const WaterData& layer : *tube.waterData) colours.insert(layer.colorId);
    return colours;
}

// Colours and heights of every tube, bottom first, as one text.
std::string Layout(const LevelEntry& entry) {
    std::string text;
    for (const TubeData& tube : entry.tubes) {
        for (const WaterData& layer : *tube.waterData)
            text += std::to_string(layer.colorId) + "x" + std::to_string(layer.height) + " ";
        text += "| ";
    }
    return text;
}

TEST(LevelGeneratorTest, LevelsPastTheListUseItsLastEntry) {
    LevelGenerator generator;
    generator.colorCountByLevels = {2, 3, 4};
    const std::pair<int, int> cases[] = {{0, 2}, {1, 3}, {2, 4}, {3, 4}, {9, 4}};
    for (const auto& [level, colours] : cases) {
        SCOPED_TRACE(level);
        EXPECT_EQ(generator.GetColorCount(level), colours);
        bool repeated = true;
        const auto entry = generator.GetLevelEntry(level, true, repeated);
        EXPECT_FALSE(repeated);
        EXPECT_EQ(entry->levelId, level);
        EXPECT_EQ(Colours(*entry).size(), static_cast<std::size_t>(colours));
        EXPECT_TRUE(entry->IsTotalWaterValid(colours));
    }
    EXPECT_THROW(generator.GetColorCount(-1), std::out_of_range);
    generator.colorCountByLevels.clear();
    EXPECT_THROW(generator.GetColorCount(0), std::logic_error);
}

TEST(LevelGeneratorTest, EveryCallDealsAFreshLayout) {
    LevelGenerator generator;
    generator.colorCountByLevels = {6};
    bool repeated = false;
    const auto first = generator.GetLevelEntry(4, false, repeated);
    bool differs = false;
    for (int i = 0; i < 20 && !differs; ++i) {
        const auto next = generator.GetLevelEntry(4, false, repeated);
        EXPECT_NE(next, first);
        differs = Layout(*next) != Layout(*first);
    }
    EXPECT_TRUE(differs) << "twenty deals of six colours were all the same layout";
}

class LevelsFileTest : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& text) {
        const auto path = std::filesystem::temp_directory_path() /
                          ("ws-levels-" + std::to_string(++count) + ".json");
        std::ofstream(path) << text;
        written.push_back(path);
        return path;
    }
    void TearDown() override {
        for (const auto& path : written) std::filesystem::remove(path);
    }
    int count = 0;
    std::vector<std::filesystem::path> written;
};

TEST_F(LevelsFileTest, RefusesAnythingButAListOfCountsFromOneToTwelve) {
    const std::pair<const char*, const char*> cases[] = {
        {"not JSON", "{"},
        {"no list", "{}"},
        {"list of the wrong kind", R"({"colorCountByLevels": 3})"},
        {"empty list", R"({"colorCountByLevels": []})"},
        {"zero colours", R"({"colorCountByLevels": [1, 0]})"},
        {"thirteen colours", R"({"colorCountByLevels": [13]})"},
        {"a fraction", R"({"colorCountByLevels": [2.5]})"},
        {"a text", R"({"colorCountByLevels": ["4"]})"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        const auto path = Write(text);
        try {
            LevelGenerator::ReadColorCounts(path);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos)
                << "the message names the file: " << error.what();
        }
    }
    EXPECT_THROW(LevelGenerator::ReadColorCounts(std::filesystem::temp_directory_path() /
                                                 "ws-levels-missing.json"),
                 std::runtime_error);
    EXPECT_EQ(LevelGenerator::ReadColorCounts(Write(R"({"colorCountByLevels": [1, 12, 5]})")),
              (std::vector<std::int32_t>{1, 12, 5}));
}

// The shipped list: the first level suits the first tutorial (one pour wins it), the second has
// two colours, and the counts never fall and end at twelve.
TEST(ShippedLevelsTest, StartsWithAOnePourLevelAndRampsUpToTwelveColours) {
    const auto counts = LevelGenerator::ReadColorCounts(AssetPath("levels.json"));
    ASSERT_GE(counts.size(), 2u);
    EXPECT_EQ(counts[1], 2);
    EXPECT_EQ(counts.back(), 12);
    for (std::size_t i = 1; i < counts.size(); ++i) {
        EXPECT_GE(counts[i], counts[i - 1]) << "level " << i;
        EXPECT_LE(counts[i] - counts[i - 1], 1) << "level " << i;
    }
    LevelGenerator generator;
    generator.colorCountByLevels = counts;
    const Solver solver;
    for (int deal = 0; deal < 30; ++deal) {
        bool repeated = false;
        const auto level0 = generator.GetLevelEntry(0, false, repeated);
        const SolverResult result = solver.Solve(*level0);
        ASSERT_EQ(result.solvability, Solvability::Solvable);
        EXPECT_EQ(result.moves.size(), 1u) << "deal " << deal;
    }
}

}  // namespace
