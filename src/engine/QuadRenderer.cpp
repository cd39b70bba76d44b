#include "engine/QuadRenderer.h"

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
    // Each convex polygon as a fan.
    const auto fan = [&triangles, this](const std::vector<Vector2>& outline) {
        for (std::size_t i = 1; i + 1 < outline.size(); ++i) {
            for (Vector2 p : {outline[0], outline[i], outline[i + 1]})
                triangles.vertices.push_back({p, color, {}});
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
