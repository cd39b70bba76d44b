// The glass laid out from the skin, the liquid geometry of each late step, its clipping to the
// tilted glass, the draw orders and the full-glass picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <variant>
#include <vector>

#include "cosmetics/SkinArt.h"
#include "engine/ConvexClip.h"
#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/QuadRenderer.h"
#include "engine/SpriteMask.h"
#include "playfield/tube/PourStream.h"
#include "playfield/tube/WaterWave.h"
#include "support/GameplayFixture.h"

namespace {

using testsupport::Layers;
using testsupport::LayersOf;
using testsupport::MakeLevel;

// Checks where the glass and its liquid end up on screen, from object transforms and from the
// triangles actually drawn. The tests draw a level, change the skin, the scale or the tilt, run a
// frame when the view has to catch up, and then compare with values worked out from the skin's
// size. Corner markers turn with the glass while the liquid stays level, so the markers are
// measured from the liquid's parent. Tests that read triangles have to switch drawing on before
// running frames.
class TubeViewScene : public testsupport::PlayfieldFixture {
protected:
    void SetUp() override {
        PlayfieldFixture::SetUp();
        BuildScene();
    }
    TubeView& View(std::size_t i) const { return *TubeAt(i).tubeView; }
    // A marker's place relative to the liquid's parent, which does not turn.
    Vector3 Rel(const TubeView& view, const GameObject* marker) const {
        // A plain subtraction of world positions, so the result is in world units and can be
        // compared directly with the liquid's local position and scale.
        return marker->position() - view.waterSquare->parent()->position();
    }
};

// The scale is applied to the glass's visual root on top of the skin's own size, so the expected
// size is the product of the two.
struct SkinCase {
    int skinId;
    Vector3 visualScale;
};

class GlassLayout : public TubeViewScene, public ::testing::WithParamInterface<SkinCase> {};

TEST_P(GlassLayout, SpansTheSkinAndStandsOnTheTubeOrigin) {
    // Recorded before Draw, so the tubes are laid out with this skin from the start.
    Record().ChangeTubeSkin(GetParam().skinId);
    Draw(MakeLevel({{{1, 2}}}));
    TubeView& view = View(0);
    view.newVisualRoot->SetLocalScale(GetParam().visualScale);
    // Lays the glass out again for 4 units, since the scale was changed after Draw had already
    // done so.
    view.SetGlassHeight(4);
    const TubeSkin skin = skins->GetSkin(GetParam().skinId);
    const float height = skin.height * GetParam().visualScale.y;
    const float width = skin.width * GetParam().visualScale.x;

    EXPECT_FLOAT_EQ(view.GlassWorldHeight(), height);
    // The rim above the liquid is left out of the scale. With a height of 5 and a top of 1, for
    // example, each unit would be (5 - 1) / 4 = 1 high.
    EXPECT_FLOAT_EQ(view.WorldHeightPerGlassHeight() * 4 + view.topWorldHeight, height)
        << "four units fill the glass up to its rim";
    // Only the middle piece stretches: its scale times its natural height fills what the fixed top
    // and bottom pieces leave.
    EXPECT_FLOAT_EQ(view.midSprite->localScale().y * view.midNormalWorldHeight +
                        view.bottomWorldHeight + view.topWorldHeight,
                    height);
    EXPECT_FLOAT_EQ(view.topSprite->localPosition().y - view.bottomSprite->localPosition().y,
                    height - view.topWorldHeight - view.bottomWorldHeight);
    // Upright the corners span the skin, bottom at the tube's origin.
    EXPECT_FLOAT_EQ(Rel(view, view.normalBottomLeft).y, 0);
    EXPECT_FLOAT_EQ(Rel(view, view.normalTopRight).y, height);
    EXPECT_FLOAT_EQ(Rel(view, view.normalTopRight).x - Rel(view, view.normalTopLeft).x, width);
    // Opposite x values mean that the glass is centred on the tube.
    EXPECT_FLOAT_EQ(Rel(view, view.normalBottomRight).x, -Rel(view, view.normalBottomLeft).x);
    EXPECT_FLOAT_EQ(view.newVisualRoot->position().y, view.normalBottomLeft->position().y);
    // At least and not equal, because the tracked value is a maximum and may still hold the height
    // from before the scale was changed.
    EXPECT_GE(TubeView::MaxWorldGlassHeight(), height);
}

// The last case uses different factors for x and y, so a layout that mixed up the two would fail.
INSTANTIATE_TEST_SUITE_P(Skins, GlassLayout,
                         ::testing::Values(SkinCase{0, {1, 1, 1}}, SkinCase{4, {1, 1, 1}},
                                           SkinCase{5, {0.8f, 1.25f, 1}}));

TEST_F(TubeViewScene, TallestGlassIsTrackedPerLevel) {
    Draw(MakeLevel({{{1, 2}}, {{2, 2}}}));
    // Makes the second glass half as tall again, so the maximum has to come from it and not from
    // the first.
    View(1).newVisualRoot->SetLocalScale({1, 1.5f, 1});
    View(1).SetGlassHeight(4);
    EXPECT_FLOAT_EQ(TubeView::MaxWorldGlassHeight(), View(1).GlassWorldHeight());
    // The new level has only a normal glass; a maximum carried over would still show the taller
    // one.
    Draw(MakeLevel({{{1, 2}}}));
    EXPECT_FLOAT_EQ(TubeView::MaxWorldGlassHeight(), View(0).GlassWorldHeight())
        << "reset for a new level";
}

TEST_F(TubeViewScene, ChangingTheSkinRelaysOutEveryGlassAndKeepsTheLiquid) {
    Draw(MakeLevel({{{1, 1}, {2, 2}}, {{3, 4}}}));
    Record().ChangeTubeSkin(4);
    // The change is made with tubes already on screen, and the frame lets them take up the new
    // skin.
    harness->RunFrames(1);
    const TubeSkin skin = skins->GetSkin(4);
    for (std::size_t i : {0u, 1u}) {
        EXPECT_FLOAT_EQ(View(i).GlassWorldHeight(), skin.height);
        EXPECT_FLOAT_EQ(
            Rel(View(i), View(i).normalTopRight).x - Rel(View(i), View(i).normalTopLeft).x,
            skin.width);
        // The units stay at 3 and 4 while the size of one unit follows the new skin, so the liquid
        // has to be scaled again with the glass.
        EXPECT_FLOAT_EQ(View(i).waterSquare->localScale().y,
                        static_cast<float>(TubeAt(i).CurrentWaterHeight()) *
                            View(i).WorldHeightPerGlassHeight());
    }
    EXPECT_EQ(LayersOf(TubeAt(0)), (Layers{{1, 1}, {2, 2}}));
}

TEST_F(TubeViewScene, StacksOneRectanglePerLayerFromTheGlassBottom) {
    Draw(MakeLevel({{{1, 1}, {6, 2}}}));
    const TubeView& view = View(0);
    const float unit = view.WorldHeightPerGlassHeight();
    const float bottom = Rel(view, view.normalBottomLeft).y;
    EXPECT_FLOAT_EQ(view.waterSquare->localScale().y, 3 * unit);
    // A rectangle is placed by its centre, so 3 units standing on the bottom have their centre 1.5
    // units up.
    EXPECT_FLOAT_EQ(view.waterSquare->localPosition().y, bottom + 1.5f * unit);
    const Layers layers = LayersOf(TubeAt(0));
    // Runs along as the lower edge of the next layer. Here the first layer spans 0 to 1 with its
    // centre at 0.5, and the second 1 to 3 with its centre at 2, in units above the bottom.
    float y = bottom;
    for (std::size_t i = 0; i < view.waterSegmentSquares.size(); ++i) {
        const QuadRenderer& square = *view.waterSegmentSquares[i];
        // The view has more rectangles than this tube has layers, and the spare ones have to be
        // switched off or they would show old liquid.
        if (i >= layers.size()) {
            EXPECT_FALSE(square.gameObject().activeSelf()) << "rectangle " << i;
            continue;
        }
        const float h = static_cast<float>(layers[i].second) * unit;
        EXPECT_TRUE(square.gameObject().activeSelf());
        EXPECT_NEAR(square.gameObject().localScale().y, h, 1e-5f);
        EXPECT_NEAR(square.gameObject().localPosition().y, y + h / 2, 1e-5f);
        EXPECT_EQ(square.color, colors->GetColor(layers[i].first));
        y += h;
    }
    EXPECT_NEAR(view.waterWave->gameObject().localPosition().y, bottom + 3 * unit, 1e-5f)
        << "wave on the surface";
    // The wave takes the colour of the top layer, here 6, because it is drawn on that layer's
    // surface.
    EXPECT_EQ(view.waterWave->spriteRenderer->color, colors->GetColor(6));
    EXPECT_FALSE(view.IsWaterSpilling());
}

TEST_F(TubeViewScene, AnEmptyTubeHidesItsLiquidAndShowsTheNoColourWave) {
    Draw(MakeLevel({{}}));
    const TubeView& view = View(0);
    EXPECT_FLOAT_EQ(view.waterSquare->localScale().y, 0);
    for (const QuadRenderer* square : view.waterSegmentSquares)
        EXPECT_FALSE(square->gameObject().activeSelf());
    // With no top layer to take a colour from, the wave falls back to the obstacle colour and sits
    // at the glass bottom.
    EXPECT_EQ(view.waterWave->spriteRenderer->color, colors->ObstacleColor());
    EXPECT_FLOAT_EQ(view.waterWave->gameObject().localPosition().y,
                    Rel(view, view.normalBottomLeft).y);
    EXPECT_EQ(view.pouringParticleSystem->startColor, Color{}) << "the stream colour is left alone";
}

// The tilt may be to either side; the units are of one colour, so only the total height matters.
struct TiltCase {
    float degrees;
    int units;
    bool spilling;
};

class Tilted : public TubeViewScene, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(Tilted, KeepsTheLiquidLevelInsideTheGlassBounds) {
    Draw(MakeLevel({{{2, GetParam().units}}}));
    TubeView& view = View(0);
    Move(0).glass->SetLocalRotation(GetParam().degrees);
    harness->RunFrames(1);
    // Starts from extreme values so that the first corner replaces them; the loop then finds the
    // upright box around the tilted glass.
    float minY = 1e9f, maxY = -1e9f, minX = 1e9f, maxX = -1e9f;
    for (const GameObject* m :
         {view.normalBottomLeft, view.normalBottomRight, view.normalTopLeft, view.normalTopRight}) {
        const Vector3 p = Rel(view, m);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // The part of the box that the liquid fills: its share of 4 units, reduced by the rim. With a
    // height of 5 and a rim of 1, for example, 1 unit would give 1/4 * 4/5 = 0.2 of the box's
    // height at any tilt.
    const float share = static_cast<float>(GetParam().units) / 4 *
                        (view.WorldHeightPerGlassHeight() * 4 / view.GlassWorldHeight());
    // The liquid is a level rectangle as wide as the whole box, and reaches beyond the glass until
    // the mask cuts it.
    EXPECT_FLOAT_EQ(view.waterSquare->localScale().x, maxX - minX);
    EXPECT_NEAR(view.waterSquare->localScale().y, share * (maxY - minY), 1e-5f);
    EXPECT_NEAR(view.waterSquare->localPosition().y - view.waterSquare->localScale().y / 2, minY,
                1e-5f);
    EXPECT_EQ(view.waterSquare->localRotation(), 0) << "the liquid never turns";
    EXPECT_EQ(view.IsWaterSpilling(), GetParam().spilling);
}

// At 45 degrees a full glass's surface is past the lower lip but the column's middle is not yet.
INSTANTIATE_TEST_SUITE_P(Angles, Tilted,
                         ::testing::Values(TiltCase{0, 4, false}, TiltCase{100, 1, true},
                                           TiltCase{-100, 1, true}, TiltCase{20, 1, false},
                                           TiltCase{45, 4, false}));

bool Inside(Vector2 p, const std::vector<Vector2>& outline) {
    // The sign of the area tells which way round the outline runs, so the edge test below works
    // for both directions.
    const float orientation = ConvexClip::SignedArea(outline) >= 0 ? 1.0f : -1.0f;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vector2 a = outline[i];
        const Vector2 b = outline[(i + 1) % outline.size()];
        // The cross product is positive on the inner side of an edge. For the edge from (0, 0) to
        // (1, 0), the point (0.5, 0.5) gives 0.5 and passes, while (0.5, -0.5) gives -0.5 and
        // fails. The small negative limit lets points on the edge through. This holds for convex
        // outlines only.
        if (((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) * orientation < -1e-4f)
            return false;
    }
    return true;
}

TEST_F(TubeViewScene, DrawsTheLiquidOnlyInsideTheTiltedGlass) {
    Draw(MakeLevel({{{1, 1}, {6, 2}}}));
    TubeView& view = View(0);
    Move(0).glass->SetLocalRotation(45);
    harness->Platform().SetDraws(true);
    harness->RunFrames(2);
    const std::vector<Vector2> glass = view.newVisualMask->WorldOutline();
    int liquidVertices = 0;
    float drawnArea = 0;
    for (const DrawItem& item : harness->GetEngine().LastDrawList().Items()) {
        // The wave shares this order with the layer rectangles, so whatever triangles it adds have
        // to stay inside the glass as well.
        if (item.sortingOrder != view.SpriteMaskId()) continue;
        const auto* triangles = std::get_if<DrawTriangles>(&item.content);
        if (!triangles) continue;
        // Each three vertices form one triangle, and their areas are added without sign because
        // the winding does not matter here.
        for (std::size_t i = 0; i + 2 < triangles->vertices.size(); i += 3) {
            const std::vector<Vector2> tri = {triangles->vertices[i].position,
                                              triangles->vertices[i + 1].position,
                                              triangles->vertices[i + 2].position};
            drawnArea += std::fabs(ConvexClip::SignedArea(tri));
        }
        for (const DrawVertex& v : triangles->vertices) {
            EXPECT_TRUE(Inside(v.position, glass)) << v.position.x << ", " << v.position.y;
            ++liquidVertices;
        }
    }
    // If no triangle matched the order, the loops above would have checked nothing.
    EXPECT_GT(liquidVertices, 0);
    float rectArea = 0;
    for (std::size_t i = 0; i < 2; ++i) {
        const Vector3 s = view.waterSegmentSquares[i]->gameObject().localScale();
        rectArea += s.x * s.y;
    }
    EXPECT_LT(drawnArea, rectArea) << "the bounding rectangles are cut to the glass";
}

// Even-odd test: the flask's outline is not convex.
bool InsideOutline(Vector2 p, const std::vector<Vector2>& outline) {
    bool inside = false;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const Vector2 a = outline[i], b = outline[j];
        // Counts the edges crossed by a ray to the right of p, and an odd count means inside. An
        // edge counts only if its ends lie on different sides of p.y, which also skips level edges
        // and so keeps the division from being by zero. A corner shared by two edges that go on in
        // the same direction is counted once.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

bool Covers(const DrawTriangles& triangles, Vector2 p) {
    for (std::size_t i = 0; i + 2 < triangles.vertices.size(); i += 3) {
        const Vector2 a = triangles.vertices[i].position, b = triangles.vertices[i + 1].position,
                      c = triangles.vertices[i + 2].position;
        // Tells by its sign on which side of the line from u to v the point lies.
        const auto side = [p](Vector2 u, Vector2 v) {
            return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x);
        };
        const float s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
        // The point is inside when it lies on the same side of all three edges. Both signs are
        // accepted because triangles may wind either way, and zero counts, so the border belongs
        // to the triangle.
        if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) return true;
    }
    return false;
}

// The flask narrows into a neck: its liquid is cut to the flask, not to the hull around it,
// upright and tilted alike.
TEST_F(TubeViewScene, AWaistedGlassCutsItsLiquidAtTheWaist) {
    const int flask = 3;
    // The points probed below are chosen for the flask's shape, so the test stops if this skin
    // number ever means another glass.
    ASSERT_EQ(skins->GetSkin(flask).normalView, "tube_flask");
    Record().ChangeTubeSkin(flask);
    Draw(MakeLevel({{{2, 4}}}));
    TubeView& view = View(0);
    const TubeSkin skin = skins->GetSkin(flask);
    const std::vector<Vector2> local =
        SkinArt::Shared().ShapeFor("tube_flask").Outline(skin.width, skin.height);
    ASSERT_FALSE(ConvexClip::IsConvex(local)) << "the case needs a glass that is not convex";
    harness->Platform().SetDraws(true);  // the liquid is read back from the draw list
    for (const float tilt : {0.0f, 30.0f}) {
        SCOPED_TRACE(tilt);
        Move(0).glass->SetLocalRotation(tilt);
        harness->RunFrames(2);
        // Maps from the glass's own space, with x = 0 on its axis and y = 0 at its bottom, so the
        // same probe points follow the tilt.
        const auto world = [&view](Vector2 p) {
            return view.newVisualRoot->TransformPoint({p.x, p.y, 0}).xy();
        };
        std::vector<Vector2> outline;
        for (const Vector2 p : local) outline.push_back(world(p));
        // Gathers the triangles of all matching items into one list, since a probe point may be
        // covered by any of them.
        DrawTriangles liquid;
        for (const DrawItem& item : harness->GetEngine().LastDrawList().Items()) {
            if (item.sortingOrder != view.SpriteMaskId()) continue;
            if (const auto* t = std::get_if<DrawTriangles>(&item.content))
                liquid.vertices.insert(liquid.vertices.end(), t->vertices.begin(),
                                       t->vertices.end());
        }
        ASSERT_FALSE(liquid.vertices.empty());
        // Beside the neck, inside the hull: a hull clip would fill it.
        const Vector2 besideNeck = world({skin.width * 0.4f, skin.height * 0.8f});
        // Checks the probe itself first: it has to lie outside the flask, or finding no liquid
        // there would prove nothing.
        EXPECT_FALSE(InsideOutline(besideNeck, outline));
        EXPECT_FALSE(Covers(liquid, besideNeck));
        EXPECT_TRUE(Covers(liquid, world({0, skin.height * 0.8f}))) << "the neck holds liquid";
        EXPECT_TRUE(Covers(liquid, world({skin.width * 0.4f, skin.height * 0.3f})))
            << "so does the body";
        // A cut leaves vertices exactly on the outline, where rounding makes the even-odd answer
        // unreliable, so a vertex passes if it is either near an edge or inside.
        for (const DrawVertex& v : liquid.vertices) {
            bool nearEdge = false;
            for (std::size_t i = 0, j = outline.size() - 1; i < outline.size() && !nearEdge;
                 j = i++) {
                const Vector2 a = outline[j], d = outline[i] - outline[j];
                // The place on the edge nearest to the vertex, as a share from 0 to 1; clamping
                // keeps it on the edge instead of on the line beyond its ends.
                const float t =
                    std::clamp(((v.position.x - a.x) * d.x + (v.position.y - a.y) * d.y) /
                                   (d.x * d.x + d.y * d.y),
                               0.0f, 1.0f);
                const Vector2 q = a + d * t - v.position;
                // Compares squared distances, so the limit of 1e-8 stands for 1e-4 in world units.
                nearEdge = q.x * q.x + q.y * q.y < 1e-8f;
            }
            EXPECT_TRUE(nearEdge || InsideOutline(v.position, outline))
                << v.position.x << ", " << v.position.y;
        }
    }
}

TEST_F(TubeViewScene, GivesEachTubeItsOwnDrawOrders) {
    Draw(MakeLevel({{{1, 1}}, {{2, 1}}, {{3, 1}}}));
    for (std::size_t i = 0; i < 3; ++i) {
        const TubeView& view = View(i);
        // The tubes get 5, 10 and 15. The mask ranges then run from 4 to 6, 9 to 11 and 14 to 16
        // and do not overlap, so no mask can cut a neighbour's liquid.
        const int id = static_cast<int>(i + 1) * 5;
        EXPECT_EQ(view.SpriteMaskId(), id);
        for (const SpriteMask* mask : std::vector<const SpriteMask*>{
                 view.topSprite->Get<SpriteMask>(), view.midSprite->Get<SpriteMask>(),
                 view.bottomSprite->Get<SpriteMask>(), view.newVisualMask}) {
            EXPECT_TRUE(mask->isCustomRangeActive);
            EXPECT_EQ(mask->frontSortingOrder, id + 1);
            EXPECT_EQ(mask->backSortingOrder, id - 1);
        }
        // Covers the unused rectangles too, so that a layer added later is already under the right
        // mask.
        for (const QuadRenderer* square : view.waterSegmentSquares)
            EXPECT_EQ(square->sortingOrder, id);
        EXPECT_EQ(view.waterWave->spriteRenderer->sortingOrder, id);
    }
}

TEST_F(TubeViewScene, UndoOutOfCompletionShowsTheNormalGlassAgain) {
    Draw(MakeLevel({{{3, 1}, {4, 3}}, {{4, 2}}}));
    // Pours 2 of the 3 units of colour 4, which fills tube 1 to 4 units of one colour and
    // completes it.
    Tap(0);
    harness->RunFrames(30);
    Tap(1);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Move(1).IsCompleted());
    const TubeSkin skin = skins->GetCurrentSkin();
    EXPECT_EQ(View(1).newVisualView->sprite, skin.fullView);
    ASSERT_TRUE(undo->TryPerformingUndo());
    EXPECT_FALSE(Move(1).IsCompleted());
    // Read straight after the undo with no frame run in between, so the undo itself has to put the
    // normal picture back.
    EXPECT_EQ(View(1).newVisualView->sprite, skin.normalView);
    // The 2 units have gone back onto the layer they came from, 1 + 2 = 3, and the receiver is
    // down from 4 to 2.
    EXPECT_EQ(LayersOf(TubeAt(0)), (Layers{{3, 1}, {4, 3}}));
    EXPECT_EQ(LayersOf(TubeAt(1)), (Layers{{4, 2}}));
}

}  // namespace
