// The stars of a won level at the edges of their bands.
#include <gtest/gtest.h>

#include <fstream>

#include "flow/PourStars.h"
#include "support/TempFolder.h"

namespace {

TEST(PourStarsTest, ThreeAtTheBestTwoWithinTheBandOneBeyondNoneWithoutABest) {
    PourStars::Settings settings;
    settings.twoStarsWithin = 1.5;
    const struct {
        int pours;
        std::optional<int> best;
        int stars;
    } cases[] = {
        {15, 15, 3},           {12, 15, 3},  // at the best, and under it with the extra tube
        {16, 15, 2},           {22, 15, 2},  // 22 <= 22.5
        {23, 15, 1},           {90, 15, 1}, {1, 1, 3}, {2, 1, 1},  // 2 > 1.5
        {18, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pours << " pours, best " << c.best.value_or(-1));
        EXPECT_EQ(PourStars::Stars(c.pours, c.best, settings), c.stars);
    }
}

TEST(PourStarsTest, TheBandsAreReadFromTheirFile) {
    EXPECT_DOUBLE_EQ(PourStars::Settings::ReadFromAssets().twoStarsWithin, 1.5);
    const testsupport::TempFolder folder;
    const auto path = folder.path / PourStars::Settings::DataFileName;
    std::ofstream(path) << R"({"twoStarsWithin": 0.5})";
    EXPECT_THROW(PourStars::Settings::Read(path), DataFileError) << "below the best itself";
}

}  // namespace
