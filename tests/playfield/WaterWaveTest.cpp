// The wave strip: its height follows visibility at a set speed, its width scrolls in tiles.
#include "playfield/tube/WaterWave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Mathf.h"
#include "engine/QuadRenderer.h"
#include "platform/headless/HeadlessHarness.h"

namespace {

// Runs one wave strip in a headless scene and checks its height scale and drawn width as frames
// pass. The object starts at height scale 0, so the strip counts as sunk until a test calls
// SetIsVisible(true) and runs frames. The bool parameter is the scroll direction, and only the
// TEST_P body may call GetParam, because the TEST_F bodies on this fixture run without a
// parameter.
class WaveTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        harness.Build([&](Scene& scene) {
            GameObject& object = scene.Create("Wave");
            renderer = &object.Add<QuadRenderer>();
            wave = &object.Add<WaterWave>();
            wave->spriteRenderer = renderer;
            object.SetLocalScale({1, 0, 1});
        });
    }
    HeadlessHarness harness;
    WaterWave* wave = nullptr;
    QuadRenderer* renderer = nullptr;
};

TEST_F(WaveTest, RisesToItsMaximumWhileShownAndSinksWhenHidden) {
    wave->SetIsVisible(true);
    harness.RunFrames(1);
    const float step = wave->gameObject().localScale().y;
    EXPECT_NEAR(step, wave->speedY / 60, 1e-4f);
    // 120 frames are two seconds at 60 a second; the rise must stop at the maximum, not overshoot
    // it.
    harness.RunFrames(120);
    EXPECT_FLOAT_EQ(wave->gameObject().localScale().y, wave->maxHeightScale);
    wave->SetIsVisible(false);
    harness.RunFrames(120);
    EXPECT_FLOAT_EQ(wave->gameObject().localScale().y, 0);
}

TEST_P(WaveTest, ScrollsByWidthAndAlwaysCoversTheLiquid) {
    wave->IsReversedX = GetParam();
    wave->SetWidth(3.3f);
    wave->SetIsVisible(true);
    float last = wave->loopWidth;
    for (int frame = 0; frame < 200; ++frame) {
        harness.RunFrames(1);
        EXPECT_GE(wave->loopWidth, 0);
        EXPECT_LE(wave->loopWidth, WaterWave::TileWidth);
        // Undoes the wrap at a tile edge: going from TileWidth - 0.01 to 0.01, the difference plus
        // 1 repeats to 1.02, so the move reads 0.02. The shift by 1 keeps small backward moves
        // negative.
        const float moved = Mathf::Repeat(wave->loopWidth - last + 1, WaterWave::TileWidth) - 1;
        EXPECT_NEAR(moved, (GetParam() ? -1.0f : 1.0f) * wave->speedX / 60, 1e-4f);
        last = wave->loopWidth;
        EXPECT_GE(renderer->size.x, 3.3f);
        EXPECT_LT(renderer->size.x, 3.3f + WaterWave::TileWidth);
        const float tiles = (renderer->size.x - wave->loopWidth) / WaterWave::TileWidth;
        EXPECT_NEAR(tiles, std::round(tiles), 1e-4f) << "the strip grows by whole tiles";
    }
}

// Sunk, the strip shows nothing and holds still, so a resting screen stops changing.
TEST_F(WaveTest, ASunkStripDoesNotScroll) {
    wave->SetWidth(3.3f);
    harness.RunFrames(1);
    const float width = renderer->size.x;
    const float loop = wave->loopWidth;
    harness.RunFrames(60);
    EXPECT_EQ(renderer->size.x, width);
    EXPECT_EQ(wave->loopWidth, loop);
    EXPECT_GE(width, 3.3f);
    wave->SetIsVisible(true);
    harness.RunFrames(2);
    EXPECT_NE(wave->loopWidth, loop) << "shown, it scrolls again";
}

// A glass width from a broken file once held the frame for ever, adding a tile at a time.
TEST_F(WaveTest, CoversAHugeOrInfiniteWidthInOneStep) {
    for (const float width :
         {1e30f, std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity()}) {
        // Adding one tile to 1e30 rounds back to the same float, so a loop adding tiles would
        // never reach the width.
        wave->SetWidth(width);
        harness.RunFrames(1);
        EXPECT_GE(renderer->size.x, width * (1 - 1e-6f)) << width;
    }
    // A NaN width gives no length to cover, so the size must fall back to loopWidth with no whole
    // tiles added.
    wave->SetWidth(std::nanf(""));
    harness.RunFrames(1);
    EXPECT_EQ(renderer->size.x, wave->loopWidth) << "nothing to cover";
}

INSTANTIATE_TEST_SUITE_P(Directions, WaveTest, ::testing::Bool());

}  // namespace
