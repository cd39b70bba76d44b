#include "engine/QuadRenderer.h"

#include <algorithm>

#include "engine/CloneMap.h"
#include "engine/ConvexClip.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/SortingGroup.h"
#include "engine/SpriteMask.h"

std::vector<Vector2> QuadRenderer::WorldCorners() const {
    const float hx = size.x / 2;
    const float hy = size.y / 2;
    const float cx = offset.x;
    const float cy = offset.y;
    const GameObject& object = gameObject();
    return {object.TransformPoint({cx - hx, cy - hy, 0}).xy(),
            object.TransformPoint({cx + hx, cy - hy, 0}).xy(),
            object.TransformPoint({cx + hx, cy + hy, 0}).xy(),
            object.TransformPoint({cx - hx, cy + hy, 0}).xy()};
}

void QuadRenderer::OnDraw(DrawList& list) {
    if (!groupFound) {
        group = SortingGroup::Of(gameObject());
        groupFound = true;
    }
    const int order =
        (group ? group->sortingOrder * SortingGroup::OrdersPerGroup : 0) + sortingOrder;
    const std::vector<Vector2> corners = WorldCorners();
    DrawTriangles triangles;
    // A point's colour: from the bottom edge's to the top edge's along the rectangle's up.
    const Vector2 up = corners[3] - corners[0];
    const float upSquared = up.x * up.x + up.y * up.y;
    const auto colourAt = [&](Vector2 p) {
        if (!bottomColor || upSquared <= 0) return color;
        const Vector2 d = p - corners[0];
        const float t = std::clamp((d.x * up.x + d.y * up.y) / upSquared, 0.0f, 1.0f);
        const Color& b = *bottomColor;
        return Color{b.r + (color.r - b.r) * t, b.g + (color.g - b.g) * t,
                     b.b + (color.b - b.b) * t, b.a + (color.a - b.a) * t};
    };
    // Each convex polygon as a fan.
    const auto fan = [&triangles, &colourAt](const std::vector<Vector2>& outline) {
        for (std::size_t i = 1; i + 1 < outline.size(); ++i) {
            for (Vector2 p : {outline[0], outline[i], outline[i + 1]})
                triangles.vertices.push_back({p, colourAt(p), {}});
        }
    };
    if (clipMask) {
        // The mask in convex pieces: a rectangle clipped to each, so a waisted glass cuts its
        // liquid at the waist instead of around it.
        for (const std::vector<Vector2>& piece : clipMask->WorldPiecesThisFrame())
            fan(ConvexClip::Clip(corners, piece));
    } else {
        fan(corners);
    }
    if (triangles.vertices.empty()) return;
    list.AddTriangles(std::move(triangles), order);
}

void QuadRenderer::OnCloned(const CloneMap& map) {
    clipMask = map.Remap(clipMask);
}
