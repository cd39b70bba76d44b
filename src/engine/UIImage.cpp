#include "engine/UIImage.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/DrawList.h"
#include "engine/UIRect.h"

namespace {

Color Mix(Color top, Color bottom, float t) {
    return {top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
            top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
}

// The outline clockwise on screen (y down), starting at the top-left corner's arc.
std::vector<Vector2> Outline(const UIRect& rect, float radius, int segments) {
    if (radius <= 0 || segments < 1) {
        return {{rect.Left(), rect.Top()},
                {rect.Right(), rect.Top()},
                {rect.Right(), rect.Bottom()},
                {rect.Left(), rect.Bottom()}};
    }
    const Vector2 centres[4] = {{rect.Left() + radius, rect.Top() + radius},
                                {rect.Right() - radius, rect.Top() + radius},
                                {rect.Right() - radius, rect.Bottom() - radius},
                                {rect.Left() + radius, rect.Bottom() - radius}};
    std::vector<Vector2> points;
    points.reserve(static_cast<std::size_t>(4 * (segments + 1)));
    for (int corner = 0; corner < 4; ++corner) {
        const float start = std::numbers::pi_v<float> * (1.0f + 0.5f * static_cast<float>(corner));
        for (int i = 0; i <= segments; ++i) {
            const float angle = start + std::numbers::pi_v<float> * 0.5f * static_cast<float>(i) /
                                            static_cast<float>(segments);
            points.push_back({centres[corner].x + radius * std::cos(angle),
                              centres[corner].y + radius * std::sin(angle)});
        }
    }
    return points;
}

}  // namespace

void UIImage::OnDraw(DrawList& list) {
    const auto* element = gameObject().Get<UIElement>();
    if (!element) return;
    const UIRect rect = UIRect::Of(*element);
    if (rect.size.x <= 0 || rect.size.y <= 0) return;

    const float scale = rect.size.y / std::max(element->size.y, 1e-6f);
    const float radius =
        std::clamp(cornerRadius * scale, 0.0f, std::min(rect.size.x, rect.size.y) / 2);
    Color bottom = gradient ? gradientBottom : color;
    if (gradient) bottom.a *= color.a;
    auto colourAt = [&](Vector2 p) { return Mix(color, bottom, (p.y - rect.Top()) / rect.size.y); };

    // A fan from the centre covers the convex outline.
    const std::vector<Vector2> outline = Outline(rect, radius, cornerSegments);
    DrawTriangles triangles;
    triangles.vertices.reserve(outline.size() * 3);
    const DrawVertex centre{rect.centre, colourAt(rect.centre), {}};
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vector2 a = outline[i];
        const Vector2 b = outline[(i + 1) % outline.size()];
        triangles.vertices.push_back(centre);
        triangles.vertices.push_back({a, colourAt(a), {}});
        triangles.vertices.push_back({b, colourAt(b), {}});
    }
    list.AddTriangles(std::move(triangles), element->sortingOrder, DrawSpace::Screen);
}
