// The look of the glass, the liquid and the stream in the game's window at 540 x 960, read off
// its pixels: smoothed edges, shaded layers and a stream that falls in one piece.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/Feel.h"
#include "engine/GameObject.h"
#include "playfield/tube/PourStream.h"
#include "playfield/tube/TubeRenderer.h"
#include "support/ScreenFixture.h"

namespace testsupport {
namespace {

int Brightness(SDL_Color c) {
    return c.r + c.g + c.b;
}

class PlayLookTest : public PlayScreenFixture {
protected:
    // A point of the tube in its glass's own space (origin at the bottom middle).
    Vector2 At(const Tube& tube, Vector2 local) const {
        return tube.tubeView->newVisualRoot->TransformPoint({local.x, local.y, 0}).xy();
    }
    float HalfWidth(const Tube& tube) const {
        const SkinShape& shape = tube.gameObject().Get<TubeRenderer>()->CurrentShape();
        return shape.profile.front().y * tube.tubeView->newVisualView->size.x / 2;
    }
    float PixelsPerUnit() {
        return static_cast<float>(rig->Platform().ScreenHeight()) /
               (2 * rig->GetEngine().Camera().orthographicSize);
    }
};

TEST_F(PlayLookTest, TheGlassEdgeBlendsIntoTheBackgroundOnBothPaths) {
    WaitForTheFadeIn();
    Draw({{}, {}});
    ASSERT_EQ(rig->Platform().ScreenWidth(), 540);
    const Tube& tube = TubeAt(0);
    const float r = HalfWidth(tube);
    // Along a row through the round bottom where its outline runs at a slant, from outside in:
    // the background, then the light rim. Smoothed, some pixel between is neither.
    const float y = r * 0.3f;
    const float step = 1 / PixelsPerUnit();
    for (const SdlRenderer::Path path : {SdlRenderer::Path::Cached, SdlRenderer::Path::Direct}) {
        rig->Platform().Renderer().SetDrawingPath(path);
        rig->RunFrames(3);
        std::vector<int> row;
        for (float x = r * 1.6f; x > 0; x -= step)
            row.push_back(Brightness(rig->PixelAt(At(tube, {x, y}))));
        const int background = row.front();
        const auto rim = std::max_element(row.begin(), row.end());
        ASSERT_GT(*rim, background + 60) << "the rim is lighter than the background";
        const int span = *rim - background;
        const auto first = std::find_if(row.begin(), row.end(),
                                        [&](int b) { return b > background + span * 9 / 10; });
        ASSERT_NE(first, row.begin());
        const int before = *(first - 1);
        EXPECT_GT(before, background + span / 10) << "a blend just outside the rim";
        EXPECT_LT(before, background + span * 9 / 10);
    }
    rig->Platform().Renderer().SetDrawingPath(SdlRenderer::Path::Cached);
}

TEST_F(PlayLookTest, ALayerIsLighterAtItsTopThanAtItsBottom) {
    WaitForTheFadeIn();
    // Layers of two and of four units between others, clear of the glass's bottom and of the
    // surface's sheen.
    Draw({{{0, 1}, {1, 2}, {2, 1}}, {{4, 1}, {3, 4}}});
    const struct {
        std::size_t tube;
        float from, units;
        int colour;
    } layers[] = {{0, 1, 2, 1}, {1, 1, 4, 3}};
    for (const auto& layer : layers) {
        const Tube& tube = TubeAt(layer.tube);
        const TubeView& view = *tube.tubeView;
        const auto row = [&](float share) {
            return rig->PixelAt(
                At(tube, {0, view.GetWaterNormalWorlHeight(layer.from + layer.units * share)}));
        };
        // The layer's rows just inside its bottom and its top, in the glass's middle.
        const SDL_Color low = row(0.04f), high = row(0.96f);
        EXPECT_GT(Brightness(high), Brightness(low) + 12)
            << "tube " << layer.tube << ": " << Describe(low) << " below " << Describe(high);
        // The palette's colour in its middle.
        EXPECT_TRUE(CloseColour(row(0.5f), Colour(layer.colour), 6)) << Describe(row(0.5f));
    }
}

TEST_F(PlayLookTest, TheStreamFallsFromTheLipInOneRunWithoutAHook) {
    WaitForTheFadeIn();
    Draw({{{0, 3}}, {{2, 4}}, {}});
    const SDL_Color liquid = Colour(0);
    const PourStream& stream = *TubeAt(0).gameObject().Get<PourStream>();
    ClickTube(0);
    TubeAt(2).tubeMovement->HandleMouseDown();
    for (int i = 0; i < 2000 && !stream.Landed(); ++i) rig->RunFrames(1);
    ASSERT_TRUE(stream.Landed());
    const float ppu = PixelsPerUnit();
    const Vector2 origin = stream.Origin(), head = stream.Head();
    // Row by row from just under the lip to just over the surface: the stream's pixels in a
    // window around the lip make one run, each row's run touching the last, and the run drifts
    // one way only (no turn back towards the glass).
    const float half = 0.5f, pixel = 1 / ppu;
    std::optional<std::pair<float, float>> last;
    std::vector<float> centres;
    // Down to just above the splash.
    const float end = head.y + Feel::Settings().pour.splashRadius * 1.5f;
    for (float y = origin.y - 0.12f; y > end; y -= pixel) {
        std::vector<float> hits;
        for (float x = origin.x - half; x <= origin.x + half; x += pixel)
            if (CloseColour(rig->PixelAt({x, y}), liquid, 40)) hits.push_back(x);
        ASSERT_FALSE(hits.empty()) << "the stream is broken " << origin.y - y << " below the lip";
        // The row's runs (a pixel or two of the lit core may split one); the stream's is the
        // one under the last row's, or the widest in the first row.
        std::vector<std::pair<float, float>> runs{{hits.front(), hits.front()}};
        for (std::size_t k = 1; k < hits.size(); ++k) {
            if (hits[k] - runs.back().second < 2.5f * pixel) {
                runs.back().second = hits[k];
            } else {
                runs.push_back({hits[k], hits[k]});
            }
        }
        std::optional<std::pair<float, float>> found;
        for (const auto& run : runs) {
            const bool under = !last || (run.first < last->second + 1.5f * pixel &&
                                         run.second > last->first - 1.5f * pixel);
            if (under && (!found || run.second - run.first > found->second - found->first))
                found = run;
        }
        ASSERT_TRUE(found) << "the stream's rows part " << origin.y - y << " below the lip";
        centres.push_back((found->first + found->second) / 2);
        last = found;
    }
    ASSERT_GT(centres.size(), 20u) << "rows of stream between the lip and the surface";
    // It drifts one way only: no row comes back more than a pixel and a half from the furthest
    // the stream has gone.
    const float way = centres.back() >= centres.front() ? 1.0f : -1.0f;
    float furthest = centres.front();
    int turns = 0;
    for (const float centre : centres) {
        if (way * (centre - furthest) < -1.5f * pixel) ++turns;
        if (way * (centre - furthest) > 0) furthest = centre;
    }
    EXPECT_EQ(turns, 0) << "rows where the stream turns back on its way down";
}

}  // namespace
}  // namespace testsupport
