#include "engine/QuadRenderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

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
    // A point's colour: `color` over the middle, lightening up to the top edge and deepening
    // down to the bottom one over a fifth of the height each (see verticalShade).
    constexpr float Ramp = 0.2f;
    const Vector2 up = corners[3] - corners[0];
    const float upSquared = up.x * up.x + up.y * up.y;
    const bool shaded = verticalShade != 0 && upSquared > 0;
    const auto colourAt = [&](Vector2 p) {
        if (!shaded) return color;
        const Vector2 d = p - corners[0];
        const float t = std::clamp((d.x * up.x + d.y * up.y) / upSquared, 0.0f, 1.0f);
        const float k = t < Ramp       ? -(Ramp - t) / Ramp * verticalShade
                        : t > 1 - Ramp ? (t - (1 - Ramp)) / Ramp * verticalShade
                                       : 0.0f;
        const float target = k > 0 ? 1.0f : 0.0f;
        const float w = std::min(std::abs(k), 1.0f);
        return Color{color.r + (target - color.r) * w, color.g + (target - color.g) * w,
                     color.b + (target - color.b) * w, color.a};
    };
    // Each convex polygon as a fan.
    const auto fan = [&triangles, &colourAt](const std::vector<Vector2>& outline) {
        for (std::size_t i = 1; i + 1 < outline.size(); ++i) {
            for (Vector2 p : {outline[0], outline[i], outline[i + 1]})
                triangles.vertices.push_back({p, colourAt(p), {}});
        }
    };
    // Shaded, the rectangle is drawn as three bands (bottom ramp, plain middle, top ramp), so
    // the colour changes only where it should.
    std::vector<std::vector<Vector2>> bands;
    if (shaded) {
        for (const auto& [t0, t1] : {std::pair{0.0f, Ramp}, {Ramp, 1 - Ramp}, {1 - Ramp, 1.0f}})
            bands.push_back({corners[0] + up * t0, corners[1] + up * t0, corners[1] + up * t1,
                             corners[0] + up * t1});
    } else {
        bands.push_back(corners);
    }
    for (const std::vector<Vector2>& band : bands) {
        if (clipMask) {
            // The mask in convex pieces: a rectangle clipped to each, so a waisted glass cuts
            // its liquid at the waist instead of around it.
            for (const std::vector<Vector2>& piece : clipMask->WorldPiecesThisFrame())
                fan(ConvexClip::Clip(band, piece));
        } else {
            fan(band);
        }
    }
    if (triangles.vertices.empty()) return;
    // Cut to a mask, the pieces' seams would be smoothed as edges; the mask's owner draws its
    // outline over the cut.
    triangles.smoothEdges = clipMask == nullptr;
    list.AddTriangles(std::move(triangles), order);
}

void QuadRenderer::OnCloned(const CloneMap& map) {
    clipMask = map.Remap(clipMask);
}
