/*
 * Builds a tube's picture from plain triangles on each draw: shadow, glass back, optional colour
 * symbols, front strokes and the tick of a finished tube. The outline comes from the current
 * skin's shape in local space and passes through the view's visual root to reach the world. Each
 * part is a batch of its own, placed by an offset from BaseOrder, so the parts of one tube can be
 * layered with things drawn elsewhere. The view's quad is made transparent in Start but still
 * supplies the size.
 */
#include "playfield/tube/TubeRenderer.h"

#include <cmath>
#include <numbers>

#include "cosmetics/ColorManager.h"
#include "cosmetics/SkinArt.h"
#include "cosmetics/TubeSkinManager.h"
#include "engine/CloneMap.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/QuadRenderer.h"
#include "engine/SortingGroup.h"
#include "engine/SpriteMask.h"
#include "playfield/PlayfieldContext.h"
#include "playfield/tube/Tube.h"
#include "playfield/tube/TubeMovement.h"
#include "playfield/tube/TubeTickView.h"
#include "playfield/tube/TubeView.h"

namespace {

constexpr float StrokeWidth = 0.07f;
constexpr float FullStrokeWidth = 0.1f;
constexpr Color Transparent{1, 1, 1, 0};

Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}

void AddTriangle(DrawTriangles& out, Vector2 a, Vector2 b, Vector2 c, Color ca, Color cb,
                 Color cc) {
    out.vertices.push_back({a, ca, {}});
    out.vertices.push_back({b, cb, {}});
    out.vertices.push_back({c, cc, {}});
}

// A fan from an inner point: the silhouettes are all visible from their middle.
void Fill(DrawTriangles& out, const std::vector<Vector2>& polygon, Vector2 centre, Color inner,
          Color edge) {
    // The modulo closes the shape: with four points, the last triangle joins point 3 back to point
    // 0.
    for (std::size_t i = 0; i < polygon.size(); ++i)
        AddTriangle(out, centre, polygon[i], polygon[(i + 1) % polygon.size()], inner, edge, edge);
}

// A thick line, stretched past its ends so neighbouring segments overlap at the joints.
void Segment(DrawTriangles& out, Vector2 a, Vector2 b, float width, Color color) {
    const Vector2 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Two equal points have no direction, and the division below would be by zero.
    if (length <= 0) return;
    const Vector2 along = d * (1 / length);
    // Half the width to either side. A line from {0, 0} to {1, 0} with width 0.2 becomes a box
    // from -0.1 to 1.1 in x and -0.1 to 0.1 in y.
    const Vector2 normal{-along.y * width / 2, along.x * width / 2};
    const Vector2 a2 = a - along * (width / 2);
    const Vector2 b2 = b + along * (width / 2);
    AddTriangle(out, a2 - normal, b2 - normal, b2 + normal, color, color, color);
    AddTriangle(out, a2 - normal, b2 + normal, a2 + normal, color, color, color);
}

void Disc(DrawTriangles& out, Vector2 centre, float radius, Color color, int segments = 20) {
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / segments;
        const float a1 = 2 * std::numbers::pi_v<float> * static_cast<float>(i + 1) / segments;
        AddTriangle(out, centre, centre + Vector2{std::cos(a0), std::sin(a0)} * radius,
                    centre + Vector2{std::cos(a1), std::sin(a1)} * radius, color, color, color);
    }
}

// A regular polygon (or star when inner < 1) for the colour symbols.
void Star(DrawTriangles& out, Vector2 centre, float radius, int points, float inner, float turn,
          Color color) {
    std::vector<Vector2> outline;
    // A star has an inner corner between each two points, at the odd indices: 5 points with inner
    // 0.45 give 10 corners, 36 degrees apart. The first corner lies at the angle turn, so Up puts
    // a point at the top.
    const int corners = inner < 1 ? points * 2 : points;
    for (int i = 0; i < corners; ++i) {
        const float r = (inner < 1 && i % 2 == 1) ? radius * inner : radius;
        const float a = turn + 2 * std::numbers::pi_v<float> * static_cast<float>(i) /
                                   static_cast<float>(corners);
        outline.push_back(centre + Vector2{std::cos(a), std::sin(a)} * r);
    }
    Fill(out, outline, centre, color, color);
}

// Twelve shapes that stay apart at a glance: one per liquid colour.
void Symbol(DrawTriangles& out, int colorId, Vector2 c, float r, Color color) {
    constexpr float Up = std::numbers::pi_v<float> / 2;
    // The second modulo brings negative ids into 0 to 11: -1 becomes 11, and 13 becomes 1. Ids
    // that are 12 apart share a shape.
    switch (((colorId % 12) + 12) % 12) {
        case 0:
            Disc(out, c, r * 0.8f, color);
            break;
        case 1:
            Star(out, c, r, 3, 1, Up, color);
            break;
        case 2:
            Star(out, c, r, 4, 1, Up / 2, color);
            break;
        case 3:
            Star(out, c, r, 4, 1, 0, color);
            break;
        case 4:
            Star(out, c, r, 5, 0.45f, Up, color);
            break;
        case 5:
            Segment(out, c - Vector2{r, r} * 0.7f, c + Vector2{r, r} * 0.7f, r * 0.45f, color);
            Segment(out, c - Vector2{r, -r} * 0.7f, c + Vector2{r, -r} * 0.7f, r * 0.45f, color);
            break;
        case 6:
            Star(out, c, r, 6, 1, 0, color);
            break;
        case 7:
            Star(out, c, r, 3, 1, -Up, color);
            break;
        case 8:
            Segment(out, c - Vector2{r, 0}, c + Vector2{r, 0}, r * 0.45f, color);
            Segment(out, c - Vector2{0, r}, c + Vector2{0, r}, r * 0.45f, color);
            break;
        case 9:
            Star(out, c, r, 4, 0.4f, Up, color);
            break;
        case 10:
            Segment(out, c - Vector2{r, 0}, c + Vector2{r, 0}, r * 0.7f, color);
            break;
        default:
            Star(out, c, r, 6, 0.5f, Up, color);
            break;
    }
}

}  // namespace

bool TubeRenderer::ColorSymbols() {
    const PlayfieldContext* context = PlayfieldContext::Instance();
    return context && context->colorSymbols;
}

void TubeRenderer::SetColorSymbols(bool on) {
    if (PlayfieldContext* context = PlayfieldContext::Instance()) context->colorSymbols = on;
}

void TubeRenderer::Start() {
    // This renderer draws the glass and the tick; the view's plain stand-ins stay invisible.
    if (view && view->newVisualView) view->newVisualView->color = Transparent;
    if (tickView && tickView->tick)
        if (auto* tick = tickView->tick->Get<QuadRenderer>()) tick->color = Transparent;
}

void TubeRenderer::OnCloned(const CloneMap& map) {
    view = map.Remap(view);
    movement = map.Remap(movement);
    tickView = map.Remap(tickView);
    // Makes the copy look up its own sorting group on its next draw instead of using a cached one.
    groupFound = false;
}

const SkinShape& TubeRenderer::CurrentShape() const {
    const TubeSkinManager* skins = TubeSkinManager::Instance();
    const std::string name = skins ? skins->GetCurrentSkin().normalView : std::string();
    return SkinArt::Shared().ShapeFor(name);
}

std::vector<Vector2> TubeRenderer::LocalOutline() const {
    if (!view || !view->newVisualView) return {};
    const Vector2 size = view->newVisualView->size;
    return CurrentShape().Outline(size.x, size.y);
}

// Gives the silhouette in world coordinates, or an empty list when the view or one of its visual
// parts is missing.
std::vector<Vector2> TubeRenderer::WorldOutline() const {
    std::vector<Vector2> world;
    if (!view || !view->newVisualRoot) return world;
    for (const Vector2 p : LocalOutline())
        world.push_back(view->newVisualRoot->TransformPoint({p.x, p.y, 0}).xy());
    return world;
}

int TubeRenderer::BaseOrder() {
    // A flag of its own marks the search as done, so a tube without a group does not search again
    // on each draw.
    if (!groupFound) {
        group = SortingGroup::Of(gameObject());
        groupFound = true;
    }
    // The group's order counts in whole blocks and the mask id places the tube within its block. A
    // lifted tube, at order 1, thus gains one full OrdersPerGroup over those at rest.
    return (group ? group->sortingOrder * SortingGroup::OrdersPerGroup : 0) +
           (view ? view->SpriteMaskId() : 0);
}

void TubeRenderer::OnDraw(DrawList& list) {
    if (!view || !view->newVisualRoot || !view->newVisualView) return;
    const SkinShape& shape = CurrentShape();
    const SkinArt& art = SkinArt::Shared();
    const GameObject& visual = *view->newVisualRoot;
    const Vector2 size = view->newVisualView->size;
    const auto world = [&visual](Vector2 p) { return visual.TransformPoint({p.x, p.y, 0}).xy(); };
    const std::vector<Vector2> local = shape.Outline(size.x, size.y);
    std::vector<Vector2> outline;
    outline.reserve(local.size());
    for (const Vector2 p : local) outline.push_back(world(p));
    // Fewer than three points enclose no area, and the search for the mouth below needs at least
    // one point to read.
    if (outline.size() < 3) return;
    const int base = BaseOrder();
    const bool completed = movement && movement->IsCompleted();
    // The common point of the fans, on the tube's axis: for a height of 4 it is {0, 1.8} in local
    // space.
    const Vector2 centre = world({0, size.y * 0.45f});

    DrawTriangles shadow;
    std::vector<Vector2> shadowOutline;
    // Added after the change to world space, so the shadow falls to the lower right however the
    // glass is turned.
    for (const Vector2 p : outline) shadowOutline.push_back(p + Vector2{0.07f, -0.09f});
    // Single-colour fills: the software renderer has a fast path for them.
    Fill(shadow, shadowOutline, centre + Vector2{0.07f, -0.09f}, {0, 0, 0, 0.08f},
         {0, 0, 0, 0.08f});
    list.AddTriangles(std::move(shadow), base + ShadowOffset);

    DrawTriangles back;
    // A finished tube swaps the skin's tint for the glow colour at 1.4 times the opacity, so 0.3
    // becomes 0.42.
    const Color tint = completed ? WithAlpha(art.fullGlow, shape.tint.a * 1.4f) : shape.tint;
    Fill(back, outline, centre, tint, tint);
    list.AddTriangles(std::move(back), base + GlassBackOffset);

    if (ColorSymbols()) {
        DrawTriangles symbols;
        const auto& layers = view->WaterDataList();
        // Layer i belongs to segment i. The loop ends with the shorter list, and a null layer list
        // draws no symbols.
        for (std::size_t i = 0;
             layers && i < layers->size() && i < view->waterSegmentSquares.size(); ++i) {
            const QuadRenderer* segment = view->waterSegmentSquares[i];
            if (!segment || !segment->gameObject().activeInHierarchy()) continue;
            const std::vector<Vector2> c = segment->WorldCorners();
            // Corners run around the quad, so 0 to 1 spans the width, 1 to 2 the height, and 0 and
            // 2 are opposite, which gives the middle.
            const float h = std::abs(c[2].y - c[1].y);
            const float w = std::abs(c[1].x - c[0].x);
            const float r = std::min(h, w) * 0.28f;
            // Skips symbols too small to read: the shorter side must be about 0.18 or more, so a
            // layer being poured out loses its symbol near the end.
            if (r < 0.05f) continue;
            const Vector2 mid = (c[0] + c[2]) * 0.5f;
            Symbol(symbols, (*layers)[i].colorId, mid, r, {1, 1, 1, 0.85f});
        }
        list.AddTriangles(std::move(symbols), base + SymbolOffset);
    }

    DrawTriangles front;
    const Color rim = completed ? art.fullGlow : shape.rim;
    const float stroke = completed ? FullStrokeWidth : StrokeWidth;
    // The outline is open at the top: the edge from the top right corner to the top left one.
    std::size_t topRight = 0;
    // Looks for the edge that runs from positive to negative x. For corners at x = -1, 1, 1, -1 it
    // stops at index 2. With no such edge it ends on the last point, and the closing edge is the
    // one left open.
    while (topRight + 1 < local.size() && !(local[topRight].x > 0 && local[topRight + 1].x < 0))
        ++topRight;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        if (i == topRight) continue;
        const std::size_t next = (i + 1) % outline.size();
        // A finished tube also gets a faint band 2.4 times as wide as the stroke, 0.24 against
        // 0.1, added before the stroke itself.
        if (completed)
            Segment(front, outline[i], outline[next], stroke * 2.4f, WithAlpha(rim, 0.25f));
        Segment(front, outline[i], outline[next], stroke, rim);
    }
    // The lip: a short flared bar across the mouth.
    const float top = local[topRight].y;
    // A corner at x = 0.5 with a flare of 0.1 and a stroke of 0.07 gives 0.55 + 0.035 = 0.585 to
    // each side.
    const float lipHalf = std::abs(local[topRight].x) * (1 + shape.rimFlare) + stroke / 2;
    Segment(front, world({-lipHalf, top}), world({lipHalf, top}), stroke * 1.3f, rim);
    // The shine down the left side that sells the glass.
    const float shineX = -std::abs(local[topRight].x) * 0.55f;
    // Both shine lines are set in local space, so they move and turn with the glass.
    Segment(front, world({shineX, size.y * 0.18f}), world({shineX, size.y * 0.82f}), 0.06f,
            {1, 1, 1, 0.38f});
    Segment(front, world({shineX + 0.1f, size.y * 0.62f}), world({shineX + 0.1f, size.y * 0.78f}),
            0.035f, {1, 1, 1, 0.28f});
    list.AddTriangles(std::move(front), base + GlassFrontOffset);

    if (tickView && tickView->tick && tickView->tick->activeInHierarchy()) {
        const Vector2 at = tickView->tick->position().xy();
        // Drawn at its object's scale, so it can pop in.
        const float k = tickView->tick->localScale().x;
        // At scale 0, as at the start of a pop, there is nothing to draw.
        if (k > 0) {
            DrawTriangles tick;
            // Added from back to front: shadow, circle, then the check mark. Offsets and sizes are
            // multiplied by k, so at 0.5 the whole tick is half as large.
            Disc(tick, at + Vector2{0.02f, -0.03f} * k, 0.3f * k, {0, 0, 0, 0.2f});
            Disc(tick, at, 0.28f * k, art.tickCircle);
            const Color white{1, 1, 1, 1};
            Segment(tick, at + Vector2{-0.14f, 0.0f} * k, at + Vector2{-0.04f, -0.1f} * k,
                    0.07f * k, white);
            // Starts where the short stroke ended, at {-0.04, -0.1}, which forms the corner of the
            // check mark.
            Segment(tick, at + Vector2{-0.04f, -0.1f} * k, at + Vector2{0.15f, 0.11f} * k,
                    0.07f * k, white);
            list.AddTriangles(std::move(tick), base + TickOffset);
        }
    }
}
