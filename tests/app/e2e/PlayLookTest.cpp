// The look of the glass, the liquid and the stream in the game's window at 540 x 960, read off
// its pixels: smoothed edges, shaded layers and a stream that falls in one piece.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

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
    Draw({{{0, 2}, {1, 2}}, {{3, 4}}});
    for (std::size_t i : {0u, 1u}) {
        const Tube& tube = TubeAt(i);
        const TubeView& view = *tube.tubeView;
        const float height = view.GetWaterNormalWorlHeight(2);
        // The lower layer's rows just inside its bottom and its top, in the glass's middle.
        const SDL_Color low = rig->PixelAt(At(tube, {0, height * 0.45f}));
        const SDL_Color high = rig->PixelAt(At(tube, {0, height * 0.95f}));
        EXPECT_GT(Brightness(high), Brightness(low) + 12)
            << "tube " << i << ": " << Describe(low) << " below " << Describe(high);
        // Still the palette's colour in its middle.
        EXPECT_TRUE(
            CloseColour(rig->PixelAt(At(tube, {0, height * 0.7f})), Colour(i == 0 ? 0 : 3), 24));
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
    for (float y = origin.y - 0.12f; y > head.y + 0.15f; y -= pixel) {
        std::vector<float> hits;
        for (float x = origin.x - half; x <= origin.x + half; x += pixel)
            if (CloseColour(rig->PixelAt({x, y}), liquid, 40)) hits.push_back(x);
        ASSERT_FALSE(hits.empty()) << "the stream is broken " << origin.y - y << " below the lip";
        // The widest run of the row is the stream; a drop beside it is a run of its own.
        std::pair<float, float> span{hits.front(), hits.front()}, best = span;
        for (std::size_t k = 1; k <= hits.size(); ++k) {
            if (k < hits.size() && hits[k] - hits[k - 1] < 1.5f * pixel) {
                span.second = hits[k];
                continue;
            }
            if (span.second - span.first > best.second - best.first) best = span;
            if (k < hits.size()) span = {hits[k], hits[k]};
        }
        if (last) {
            EXPECT_LT(best.first, last->second + 1.5f * pixel) << "rows apart at " << y;
            EXPECT_GT(best.second, last->first - 1.5f * pixel) << "rows apart at " << y;
        }
        centres.push_back((best.first + best.second) / 2);
        last = best;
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
