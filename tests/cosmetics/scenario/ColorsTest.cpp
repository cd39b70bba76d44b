// The palette and its lookups, the per-game colour ids and the camera colour per game.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>
#include <utility>

#include "cosmetics/CameraColorChanger.h"
#include "engine/Engine.h"
#include "support/GameplayFixture.h"

namespace {

// CIE L*a*b* of an sRGB colour, for checking that palette colours are told apart.
struct Lab {
    // Lightness l runs from 0 for black to 100 for white; a and b are the two colour axes and are
    // near 0 for greys.
    double l, a, b;
};

// Undoes the sRGB curve, converts to XYZ relative to the D65 white point and then to Lab; alpha
// plays no part. For white, y is 1 and f(y) is 1, so l is 116 - 16 = 100; for black, f(0) is
// 16/116, so l is 0.
Lab ToLab(Color c) {
    // Expects channels from 0 to 1. The curve is a straight line near black and a power above it.
    auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const double r = linear(c.r), g = linear(c.g), b = linear(c.b);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

TEST(Palette, HoldsTwelveColoursThatDifferClearly) {
    const ColorManager::Palette palette =
        ColorManager::ReadPalette(AssetPath(ColorManager::DataFileName));
    ASSERT_EQ(palette.colors.size(), 12u);
    // Both start at the opposite end of the scale, so the first colour replaces them.
    double lightest = 0, darkest = 100;
    for (std::size_t i = 0; i < palette.colors.size(); ++i) {
        const Lab p = ToLab(palette.colors[i].normalColor);
        lightest = std::max(lightest, p.l);
        darkest = std::min(darkest, p.l);
        // Starting after i compares each pair once and never a colour with itself: 66 pairs for
        // twelve colours.
        for (std::size_t j = i + 1; j < palette.colors.size(); ++j) {
            const Lab q = ToLab(palette.colors[j].normalColor);
            // Straight-line distance in Lab, which follows perceived difference more closely than
            // distance in RGB would.
            const double distance = std::hypot(p.l - q.l, p.a - q.a, p.b - q.b);
            EXPECT_GE(distance, 20) << "colours " << i << " and " << j << " are too alike";
        }
    }
    // Checked apart from the pairs, because colours of equal lightness can still be 20 apart by
    // hue alone.
    EXPECT_GE(lightest - darkest, 60) << "the palette must also spread over lightness";
}

TEST(Palette, RefusesMalformedColours) {
    const auto file = std::filesystem::temp_directory_path() / "ws-bad-palette.json";
    // In turn: a colour with five digits, a colour given by name, and a list without its obstacle
    // colour.
    for (const char* text :
         {R"({"obstacleColor": "#12345", "colors": []})",
          R"({"obstacleColor": "#123456", "colors": ["red"]})", R"({"colors": []})"}) {
        // The unnamed stream closes at the end of the statement, so the text is on disk before
        // ReadPalette() opens the file.
        std::ofstream(file) << text;
        EXPECT_THROW(ColorManager::ReadPalette(file), std::runtime_error) << text;
    }
    std::filesystem::remove(file);
}

class ColorScene : public testsupport::PlayfieldFixture {
protected:
    void SetUp() override {
        PlayfieldFixture::SetUp();
        BuildScene();
    }
    // Ends the current game, as a win does, and starts the next one.
    void NextGame() {
        // The count must rise before the switches; the same two switches without it leave the
        // colours as they are.
        Record().IncreaseGameCount();
        manager->SwitchToPrepare();
        manager->SwitchToBeat();
    }
};

TEST_F(ColorScene, LooksUpColoursByIdWithOwnColourForNone) {
    EXPECT_EQ(colors->GetColor(-1), colors->ObstacleColor());
    EXPECT_EQ(colors->GetColor(11), colors->colors[11].normalColor);
    // Ids run from 0 to 11. 12 is the first one past the end, and -2 shows that -1 is the only
    // negative id with a meaning.
    for (int id : {12, -2, 100}) EXPECT_THROW(colors->GetColor(id), std::out_of_range) << id;
}

TEST_F(ColorScene, RenewsThePerGameIdsOncePerGame) {
    int raised = 0;
    auto sub = colors->OnGotNewColors.Subscribe([&] { ++raised; });
    std::set<int> seen;
    for (int game = 0; game < 40; ++game) {
        const int before = colors->PlayerColorId();
        manager->SwitchToPrepare();
        manager->SwitchToBeat();  // same game: nothing changes
        EXPECT_EQ(colors->PlayerColorId(), before);
        // One event per finished game: in the first round the count is 0 here and 1 after
        // NextGame().
        EXPECT_EQ(raised, game);
        NextGame();
        EXPECT_EQ(raised, game + 1);
        EXPECT_NE(colors->PlayerColorId(), before);
        EXPECT_NE(colors->RoadBallColorId(), colors->PlayerColorId());
        seen.insert(colors->PlayerColorId());
    }
    // Two ids taking turns would satisfy every check in the loop, so at least four different ones
    // are required over the 40 games.
    EXPECT_GT(seen.size(), 3u) << "the draw is random over the palette";
}

TEST_F(ColorScene, CameraColourChangesEveryGameAndNeverRepeatsInARow) {
    harness->Build([&](Scene& s) {
        // The list, the player data and the event are all set inside Build(), so the changer has
        // them when it first runs.
        auto& changer = s.Create("Camera").Add<CameraColorChanger>();
        changer.LoadFromAssets();
        changer.playerDataObject = playerData.get();
        changer.beforeBeat = &manager->OnBeforeBeat;
    });
    auto* changer = harness->Find("Camera")->Get<CameraColorChanger>();
    // A reference, so each round reads the camera's present colour without fetching it again.
    const Color& clear = harness->GetEngine().Camera().backgroundColor;
    // Stops the test on failure, because the loop uses the id as an index and a negative one would
    // turn into a huge size_t.
    ASSERT_GE(changer->LastColorId(), 0) << "the first run always draws";
    for (int game = 0; game < 30; ++game) {
        const int before = changer->LastColorId();
        EXPECT_EQ(clear, changer->colors[static_cast<std::size_t>(before)]);
        manager->SwitchToPrepare();
        manager->SwitchToBeat();
        EXPECT_EQ(changer->LastColorId(), before) << "no game ended";
        NextGame();
        EXPECT_NE(changer->LastColorId(), before);
    }
}

}  // namespace
