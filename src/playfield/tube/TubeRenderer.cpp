/*
 * Paints one tube as coloured triangles: ground shadow, glass back, a sheen on the liquid's
 * surface, optional colour symbols, the glass front and the completion tick. OnDraw takes the
 * skin's silhouette in local units, maps it to world points through the visual root, and queues
 * each part at an order offset from BaseOrder, so the liquid drawn elsewhere can sit between back
 * and front. The helpers at the top append triangles to a list and know nothing of tubes. Geometry
 * is rebuilt on each draw from the view, movement and tick objects, so what persists here is the
 * pointers to them and the sorting group found on first use.
 */
#include "playfield/tube/TubeRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "cosmetics/ColorManager.h"
#include "cosmetics/SkinArt.h"
#include "cosmetics/TubeSkinManager.h"
#include "engine/CloneMap.h"
#include "engine/ConvexClip.h"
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

// The outline is stroked after its points are mapped to the world, so these widths do not grow or
// shrink with the glass's scale. The lip's half length adds the same stroke in local units, so the
// two agree at scale 1.
constexpr float StrokeWidth = 0.07f;
constexpr float FullStrokeWidth = 0.1f;
constexpr Color Transparent{1, 1, 1, 0};

Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}

// No vertex is shared between triangles: each call appends three of its own, so a corner used
// twice is stored twice and may carry a different colour each time.
void AddTriangle(DrawTriangles& out, Vector2 a, Vector2 b, Vector2 c, Color ca, Color cb,
                 Color cc) {
    out.vertices.push_back({a, ca, {}});
    out.vertices.push_back({b, cb, {}});
    out.vertices.push_back({c, cc, {}});
}

// A fan from an inner point: the silhouettes are all visible from their middle.
void Fill(DrawTriangles& out, const std::vector<Vector2>& polygon, Vector2 centre, Color inner,
          Color edge) {
    // The modulo joins the last point back to the first, so callers pass an open list without
    // repeating its start. With `inner` and `edge` different, the colour fades from the centre
    // outwards.
    for (std::size_t i = 0; i < polygon.size(); ++i)
        AddTriangle(out, centre, polygon[i], polygon[(i + 1) % polygon.size()], inner, edge, edge);
}

// A thick line, stretched past its ends so neighbouring segments overlap at the joints.
void Segment(DrawTriangles& out, Vector2 a, Vector2 b, float width, Color color) {
    const Vector2 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Coinciding ends give no direction, and the division below would be by zero, so nothing is
    // drawn.
    if (length <= 0) return;
    const Vector2 along = d * (1 / length);
    const Vector2 normal{-along.y * width / 2, along.x * width / 2};
    // Each end moves out by half the width. From (0, 0) to (1, 0) at width 0.2 the quad covers x
    // from -0.1 to 1.1 and y from -0.1 to 0.1.
    const Vector2 a2 = a - along * (width / 2);
    const Vector2 b2 = b + along * (width / 2);
    AddTriangle(out, a2 - normal, b2 - normal, b2 + normal, color, color, color);
    AddTriangle(out, a2 - normal, b2 + normal, a2 + normal, color, color, color);
}

// A line through `points` of even width, its segments sharing their joints (mitred), so the
// renderer's smoothing runs along its two sides only.
void Polyline(DrawTriangles& out, const std::vector<Vector2>& points, float width, Color color) {
    // The first point's direction reads points[1], so a shorter list has to leave here.
    if (points.size() < 2) return;
    const auto unit = [](Vector2 v) {
        const float l = std::sqrt(v.x * v.x + v.y * v.y);
        return l > 0 ? v * (1 / l) : Vector2{};
    };
    std::vector<Vector2> left, right;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // An end point has one neighbour, so its incoming and outgoing directions are the same and
        // the line is cut square there.
        const Vector2 in = i > 0 ? points[i] - points[i - 1] : points[1] - points[0];
        const Vector2 on = i + 1 < points.size() ? points[i + 1] - points[i] : in;
        const Vector2 a = unit(in), b = unit(on);
        // Sum of the left-hand normals of both segments, which points along the bisector of the
        // joint. When the line doubles back on itself the sum vanishes, and the incoming segment's
        // normal is used instead.
        Vector2 n{-(a.y + b.y), a.x + b.x};
        const float l = std::sqrt(n.x * n.x + n.y * n.y);
        n = l > 1e-4f ? n * (1 / l) : Vector2{-a.y, a.x};
        // Stretched so the sides stay `width` apart at the joint, within reason at sharp turns.
        const float along = std::max(n.x * -a.y + n.y * a.x, 0.4f);
        // `along` is the cosine of half the turn. At a right angle it is about 0.71, so the offset
        // is about 0.71 of the width instead of 0.5; the floor of 0.4 stops a sharp spike at 1.25
        // widths.
        const Vector2 offset = n * (width / 2 / along);
        left.push_back(points[i] + offset);
        right.push_back(points[i] - offset);
    }
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        AddTriangle(out, left[i], right[i], right[i + 1], color, color, color);
        AddTriangle(out, left[i], right[i + 1], left[i + 1], color, color, color);
    }
}

// A bar with half-round ends.
void Capsule(DrawTriangles& out, Vector2 a, Vector2 b, float width, Color color) {
    // Builds one closed outline of 18 points: a half circle round `b` from the left side to the
    // right, then one round `a` back to the left. The straight sides come from joining the two
    // arcs. A single fan fills it, so a translucent bar has no darker overlap where its ends meet
    // its middle.
    const Vector2 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length <= 0) return;
    const Vector2 along = d * (1 / length);
    const Vector2 normal{-along.y, along.x};
    const float r = width / 2;
    std::vector<Vector2> outline;
    constexpr int Steps = 8;
    for (int i = 0; i <= Steps; ++i) {
        const float t = std::numbers::pi_v<float> * static_cast<float>(i) / Steps;
        outline.push_back(b + (normal * std::cos(t) + along * std::sin(t)) * r);
    }
    for (int i = 0; i <= Steps; ++i) {
        const float t = std::numbers::pi_v<float> * static_cast<float>(i) / Steps;
        outline.push_back(a - (normal * std::cos(t) + along * std::sin(t)) * r);
    }
    const Vector2 centre = (a + b) * 0.5f;
    for (std::size_t i = 0; i < outline.size(); ++i)
        AddTriangle(out, centre, outline[i], outline[(i + 1) % outline.size()], color, color,
                    color);
}

// A soft upright streak of light in the glass's own space: clear at its sides and ends, `peak`
// along its middle. `at` maps local points to the world.
template <typename Map>
void Streak(DrawTriangles& out, const Map& at, float x0, float x1, float y0, float y1, Color peak) {
    // A grid of three columns by four rows. Two of its twelve points, the middle column's inner
    // rows, carry the peak colour; the rest have the same colour at zero alpha, so the light fades
    // out within 12% of the height at the y0 end and 20% at the y1 end.
    const float xs[3] = {x0, (x0 + x1) / 2, x1};
    const float ys[4] = {y0, y0 + (y1 - y0) * 0.12f, y1 - (y1 - y0) * 0.2f, y1};
    const auto colour = [&](int i, int j) {
        return (i == 1 && (j == 1 || j == 2)) ? peak : WithAlpha(peak, 0);
    };
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j) {
            const Vector2 a = at({xs[i], ys[j]}), b = at({xs[i + 1], ys[j]});
            const Vector2 c = at({xs[i + 1], ys[j + 1]}), d = at({xs[i], ys[j + 1]});
            AddTriangle(out, a, b, c, colour(i, j), colour(i + 1, j), colour(i + 1, j + 1));
            AddTriangle(out, a, c, d, colour(i, j), colour(i + 1, j + 1), colour(i, j + 1));
        }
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
    // A star has a tip and a notch for each point: five points with inner 0.45 make ten corners,
    // the odd ones at 0.45 of the radius. With inner at 1 the corners are the points themselves.
    // The first corner lies at angle `turn`.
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
    // The remainder of a negative id is negative in C++, so 12 is added and the remainder taken
    // again: -1 gives 11, which lands in the default case, and 12 gives 0. Ids twelve apart share
    // a shape.
    switch (((colorId % 12) + 12) % 12) {
        case 0:
            Disc(out, c, r * 0.8f, color);
            break;
        case 1:
            Star(out, c, r, 3, 1, Up, color);
            break;
        case 2:
            // Four corners turned by 45 degrees make a square with level sides; the next case,
            // with no turn, stands the same square on its corner.
            Star(out, c, r, 4, 1, Up / 2, color);
            break;
        case 3:
            Star(out, c, r, 4, 1, 0, color);
            break;
        case 4:
            Star(out, c, r, 5, 0.45f, Up, color);
            break;
        case 5:
            // A diagonal of (r, r) is 1.41 r long, so the factor 0.7 keeps the cross's arms about
            // as long as the radius, like the plus sign's below.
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

// Reads a switch held by the playfield context, so it is shared by the tubes of that playfield.
// Without a context it is off.
bool TubeRenderer::ColorSymbols() {
    const PlayfieldContext* context = PlayfieldContext::Instance();
    return context && context->colorSymbols;
}

// With no playfield context there is nowhere to keep the setting, and the call does nothing.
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
    // Makes the next BaseOrder call look up the sorting group from this object, instead of relying
    // on a result found before the cloning.
    groupFound = false;
}

// The skin is asked for on each call and not cached here, so a change of skin shows at the next
// draw. Without a skin manager the lookup runs with an empty name.
const SkinShape& TubeRenderer::CurrentShape() const {
    const TubeSkinManager* skins = TubeSkinManager::Instance();
    const std::string name = skins ? skins->GetCurrentSkin().normalView : std::string();
    return SkinArt::Shared().ShapeFor(name);
}

// Empty when the view or its quad is missing, which WorldOutline passes on as an empty list.
// OnDraw repeats these steps with its own copies of shape and size, so a change to how the outline
// is made has to be made there too.
std::vector<Vector2> TubeRenderer::LocalOutline() const {
    if (!view || !view->newVisualView) return {};
    const Vector2 size = view->newVisualView->size;
    return CurrentShape().Outline(size.x, size.y);
}

std::vector<Vector2> TubeRenderer::WorldOutline() const {
    std::vector<Vector2> world;
    if (!view || !view->newVisualRoot) return world;
    for (const Vector2 p : LocalOutline())
        world.push_back(view->newVisualRoot->TransformPoint({p.x, p.y, 0}).xy());
    return world;
}

// The group pointer is looked up once, and a null result is remembered as well. Its sortingOrder
// is read on each call, so raising the group lifts the glass at the next draw. The mask id then
// separates tubes within one group's range of orders.
int TubeRenderer::BaseOrder() {
    if (!groupFound) {
        group = SortingGroup::Of(gameObject());
        groupFound = true;
    }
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
    // Keeps `outline` point for point in step with `local`: the index of the mouth found in one is
    // used in the other below.
    for (const Vector2 p : local) outline.push_back(world(p));
    // Fewer than three points enclose no area, and the search for the mouth reads local[0].
    if (outline.size() < 3) return;
    const int base = BaseOrder();
    const bool completed = movement && movement->IsCompleted();
    const Vector2 centre = world({0, size.y * 0.45f});

    // Local measures of the glass: its mouth's half width and height, and the open top edge
    // (from the top right corner to the top left one).
    std::size_t topRight = 0;
    // Finds the edge that steps from right of the axis straight to its left. For (-0.4, 0), (0.4,
    // 0), (0.4, 2), (-0.4, 2) it stops at index 2, giving a half width of 0.4 and a top of 2. This
    // counts on an outline that runs counterclockwise with no point at x = 0 on its top edge; if
    // no edge matches, it ends on the last point.
    while (topRight + 1 < local.size() && !(local[topRight].x > 0 && local[topRight + 1].x < 0))
        ++topRight;
    const float halfWidth = std::abs(local[topRight].x);
    const float top = local[topRight].y;

    // A soft contact shadow on the ground under the glass, darkest under its middle.
    DrawTriangles shadow;
    {
        // Only the foot point follows the glass. The ellipse around it is laid out on world axes,
        // so it stays flat when the glass turns.
        const Vector2 foot = world({0, 0}) + Vector2{0.03f, -0.05f};
        const float rx = halfWidth * 1.45f, ry = std::max(halfWidth * 0.3f, 0.06f);
        std::vector<Vector2> ring;
        for (int i = 0; i < 24; ++i) {
            const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / 24;
            ring.push_back(foot + Vector2{std::cos(a) * rx, std::sin(a) * ry});
        }
        // It fades as the glass tips over to pour: the ground shadow of an upright glass only.
        const Vector2 up = world({0, 1}) - world({0, 0});
        const float length = std::sqrt(up.x * up.x + up.y * up.y);
        // up.y / length is the cosine of the tilt. Full shadow at 1, half at 0.95 (about 18
        // degrees), none from 0.9 (about 26 degrees) on.
        const float upright = length > 0 ? std::clamp((up.y / length - 0.9f) * 10, 0.0f, 1.0f) : 0;
        if (upright > 0) Fill(shadow, ring, foot, {0, 0, 0.05f, 0.26f * upright}, {0, 0, 0.05f, 0});
    }
    list.AddTriangles(std::move(shadow), base + ShadowOffset);

    DrawTriangles back;
    const Color tint = completed ? WithAlpha(art.fullGlow, shape.tint.a * 1.4f) : shape.tint;
    Fill(back, outline, centre, tint, tint);
    list.AddTriangles(std::move(back), base + GlassBackOffset);

    // The top layer's surface: a lighter band under it and a bright meniscus line on it, cut to
    // the glass like the liquid.
    if (view->waterSquare && view->newVisualMask && view->WaterHeight() > 0) {
        const GameObject& column = *view->waterSquare;
        // Taken from the column's world centre and scale, as for a unit square; its rotation is
        // not used, so the sheen is a level rectangle before it is cut.
        const float surface = column.position().y + column.lossyScale().y / 2;
        const float bottom = column.position().y - column.lossyScale().y / 2;
        const float mid = column.position().x;
        const float half = std::abs(column.lossyScale().x) / 2;
        // The band takes 60% of a shallow column and at most 0.16: a column 0.2 high gets 0.12.
        // Below about 0.06 of liquid the band is no taller than the line, and the check further
        // down leaves the sheen out.
        const float band = std::min(0.16f, (surface - bottom) * 0.6f);
        const float line = 0.035f;
        DrawTriangles sheen;
        const auto clipped = [&](float y0, float y1, Color low, Color high) {
            const std::vector<Vector2> rect{
                {mid - half, y0}, {mid + half, y0}, {mid + half, y1}, {mid - half, y1}};
            for (const std::vector<Vector2>& piece : view->newVisualMask->WorldPiecesThisFrame()) {
                // The mask comes as several pieces, each clipped on its own and drawn as a fan
                // from its first corner. The colour is worked out from each cut point's height, so
                // the gradient runs on unbroken across pieces. A piece that misses the rectangle
                // yields too few points for the fan loop.
                const std::vector<Vector2> cut = ConvexClip::Clip(rect, piece);
                const auto at = [&](Vector2 p) {
                    const float t = y1 > y0 ? std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f) : 0;
                    return Color{low.r + (high.r - low.r) * t, low.g + (high.g - low.g) * t,
                                 low.b + (high.b - low.b) * t, low.a + (high.a - low.a) * t};
                };
                for (std::size_t i = 1; i + 1 < cut.size(); ++i)
                    AddTriangle(sheen, cut[0], cut[i], cut[i + 1], at(cut[0]), at(cut[i]),
                                at(cut[i + 1]));
            }
        };
        if (band > line) {
            clipped(surface - band, surface - line, {1, 1, 1, 0}, {1, 1, 1, 0.22f});
            clipped(surface - line, surface, {1, 1, 1, 0.5f}, {1, 1, 1, 0.75f});
        }
        sheen.smoothEdges = false;  // cut like the liquid, under the glass's outline
        list.AddTriangles(std::move(sheen), base + SymbolOffset);
    }

    if (ColorSymbols()) {
        DrawTriangles symbols;
        const auto& layers = view->WaterDataList();
        // Layers and segment quads are paired by index, so the loop stops at the shorter of the
        // two lists, and at once when there is no layer data.
        for (std::size_t i = 0;
             layers && i < layers->size() && i < view->waterSegmentSquares.size(); ++i) {
            const QuadRenderer* segment = view->waterSegmentSquares[i];
            if (!segment || !segment->gameObject().activeInHierarchy()) continue;
            const std::vector<Vector2> c = segment->WorldCorners();
            // The corners are read in order round the quad: 0 to 1 along its width, 1 to 2 up its
            // height, so 0 and 2 are opposite and their midpoint is the centre.
            const float h = std::abs(c[2].y - c[1].y);
            const float w = std::abs(c[1].x - c[0].x);
            const float r = std::min(h, w) * 0.28f;
            // A segment whose smaller side is under about 0.18 gets no symbol, as while a layer is
            // nearly empty.
            if (r < 0.05f) continue;
            const Vector2 mid = (c[0] + c[2]) * 0.5f;
            Symbol(symbols, (*layers)[i].colorId, mid, r, {1, 1, 1, 0.85f});
        }
        list.AddTriangles(std::move(symbols), base + SymbolOffset);
    }

    DrawTriangles front;
    const Color rim = completed ? art.fullGlow : shape.rim;
    const float stroke = completed ? FullStrokeWidth : StrokeWidth;
    // A faint shade inside the walls: the glass looks round, and the liquid in it too.
    {
        const float depth = halfWidth * 0.42f;
        const Color wall{0.02f, 0.04f, 0.12f, 0.16f};
        const Color clear = WithAlpha(wall, 0);
        // The turned chord in `inward` points to the left of the direction of travel, which is the
        // inside for a counterclockwise outline; a clockwise one needs it flipped.
        const bool counterClockwise = ConvexClip::SignedArea(local) > 0;
        const std::size_t n = local.size();
        const auto inward = [&](std::size_t k) {
            // The mouth's corners shade straight across.
            Vector2 d{local[k].x > 0 ? -1.0f : 1.0f, 0};
            // Elsewhere the direction is square to the chord between both neighbours, which
            // smooths it round the bottom. At a mouth corner that chord would include the open top
            // edge and tip the shade downwards.
            if (k != topRight && k != (topRight + 1) % n) {
                const Vector2 before = local[(k + n - 1) % n], after = local[(k + 1) % n];
                d = Vector2{-(after.y - before.y), after.x - before.x};
                if (!counterClockwise) d = d * -1;
            }
            const float l = std::sqrt(d.x * d.x + d.y * d.y);
            return l > 0 ? d * (depth / l) : Vector2{};
        };
        for (std::size_t i = 0; i < n; ++i) {
            // This edge is the open mouth, which has no wall to shade.
            if (i == topRight) continue;
            const std::size_t next = (i + 1) % n;
            const Vector2 a = local[i], b = local[next];
            const Vector2 ai = a + inward(i), bi = b + inward(next);
            AddTriangle(front, world(a), world(b), world(bi), wall, wall, clear);
            AddTriangle(front, world(a), world(bi), world(ai), wall, clear, clear);
        }
    }
    // Each part over the others is an item of its own: translucent parts that overlap blend one
    // after the other on every drawing path.
    const auto next = [&] {
        // Hands over what has been gathered and starts an empty list, since the old one has been
        // moved from. The front parts share one order offset, so the sequence of these calls is
        // what stacks them: shade, glow, outline, streaks, lip, highlight.
        list.AddTriangles(std::move(front), base + GlassFrontOffset);
        front = DrawTriangles{};
    };
    next();
    // The outline, one line from the top left corner down round the bottom and up to the top
    // right one (the mouth is open).
    std::vector<Vector2> sides;
    // Starts one past the top right corner and wraps round to end on it. With four points and
    // topRight at 2 the order is 3, 0, 1, 2, so the edge from 2 to 3 is left out.
    for (std::size_t k = 1; k <= outline.size(); ++k)
        sides.push_back(outline[(topRight + k) % outline.size()]);
    if (completed) {
        // A halo 0.24 wide at quarter alpha, queued before the outline so that the solid line lies
        // over it.
        Polyline(front, sides, stroke * 2.4f, WithAlpha(rim, 0.25f));
        next();
    }
    Polyline(front, sides, stroke, rim);
    next();
    // Two soft streaks of light down the glass.
    Streak(front, world, -halfWidth * 0.72f, -halfWidth * 0.34f, size.y * 0.1f, top * 0.9f,
           {1, 1, 1, 0.55f});
    Streak(front, world, halfWidth * 0.62f, halfWidth * 0.82f, size.y * 0.16f, top * 0.62f,
           {1, 1, 1, 0.32f});
    next();
    // The lip: a thick rounded bar across the mouth, lit along its top.
    const float lipHalf = halfWidth * (1 + shape.rimFlare) + stroke / 2;
    const float lipWidth = stroke * 2.1f;
    Capsule(front, world({-lipHalf, top}), world({lipHalf, top}), lipWidth, rim);
    next();
    // The shift is made in local space, so the highlight stays on the lip's outer side when the
    // glass tilts.
    Capsule(front, world({-lipHalf * 0.8f, top + lipWidth * 0.18f}),
            world({lipHalf * 0.8f, top + lipWidth * 0.18f}), lipWidth * 0.3f,
            {1, 1, 1, std::min(1.0f, rim.a + 0.15f)});
    list.AddTriangles(std::move(front), base + GlassFrontOffset);

    if (tickView && tickView->tick && tickView->tick->activeInHierarchy()) {
        const Vector2 at = tickView->tick->position().xy();
        // Drawn at its object's scale, so it can pop in.
        const float k = tickView->tick->localScale().x;
        // A scale of zero, as at the start of a pop-in, draws nothing. Offsets and radii are
        // multiplied by this one factor and added in world axes, so the tick keeps its proportions
        // and stays upright whatever the glass's tilt.
        if (k > 0) {
            DrawTriangles tick;
            Disc(tick, at + Vector2{0.02f, -0.03f} * k, 0.3f * k, {0, 0, 0, 0.2f});
            Disc(tick, at, 0.28f * k, art.tickCircle);
            const Color white{1, 1, 1, 1};
            // The two strokes share the point (-0.04, -0.1), and Segment's stretched ends close
            // the corner there.
            Segment(tick, at + Vector2{-0.14f, 0.0f} * k, at + Vector2{-0.04f, -0.1f} * k,
                    0.07f * k, white);
            Segment(tick, at + Vector2{-0.04f, -0.1f} * k, at + Vector2{0.15f, 0.11f} * k,
                    0.07f * k, white);
            list.AddTriangles(std::move(tick), base + TickOffset);
        }
    }
}
