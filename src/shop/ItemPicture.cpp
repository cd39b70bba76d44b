#include "shop/ItemPicture.h"

#include <algorithm>

#include "cosmetics/SkinArt.h"
#include "engine/ConvexClip.h"
#include "engine/DrawList.h"
#include "engine/UIElement.h"
#include "engine/UIRect.h"

namespace {

constexpr float DimShare = 0.45f;

Color Dim(Color c, bool dimmed) {
    if (!dimmed) return c;
    return {c.r * DimShare, c.g * DimShare, c.b * DimShare, c.a};
}

// Triangles of a convex polygon as a fan from its first point.
void Fan(DrawTriangles& out, const std::vector<Vector2>& polygon, Color top, Color bottom,
         float yTop, float height) {
    auto colourAt = [&](Vector2 p) {
        const float t = height > 0 ? std::clamp((p.y - yTop) / height, 0.0f, 1.0f) : 0.0f;
        return Color{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                     top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
    };
    for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
        out.vertices.push_back({polygon[0], colourAt(polygon[0]), {}});
        out.vertices.push_back({polygon[i], colourAt(polygon[i]), {}});
        out.vertices.push_back({polygon[i + 1], colourAt(polygon[i + 1]), {}});
    }
}

std::vector<Vector2> Box(float left, float top, float right, float bottom) {
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

}  // namespace

void ItemPicture::OnDraw(DrawList& list) {
    const auto* element = gameObject().Get<UIElement>();
    if (!element) return;
    const UIRect rect = UIRect::Of(*element);
    if (rect.size.x <= 0 || rect.size.y <= 0) return;
    DrawTriangles triangles;
    if (const Theme* theme = std::get_if<Theme>(&picture)) {
        Fan(triangles, Box(rect.Left(), rect.Top(), rect.Right(), rect.Bottom()),
            Dim(theme->top, dimmed), Dim(theme->bottom, dimmed), rect.Top(), rect.size.y);
    } else if (const TubeSkin* skin = std::get_if<TubeSkin>(&picture)) {
        // The glass in screen pixels: the outline stands on (0, 0) with y up, so flip it.
        const SkinShape& shape = SkinArt::Shared().ShapeFor(skin->shopView);
        const float aspect = skin->height > 0 ? skin->width / skin->height : 0.25f;
        const float height = rect.size.y * 0.9f;
        const float width = std::min(height * aspect, rect.size.x * 0.9f);
        const float baseY = rect.centre.y + height / 2;
        std::vector<Vector2> glass = shape.Outline(width, height);
        for (Vector2& p : glass) p = {rect.centre.x + p.x, baseY - p.y};
        const std::vector<std::vector<Vector2>> pieces = ConvexClip::ConvexPieces(glass);
        const float layer = height * 0.24f;
        for (int i = 0; i < 3; ++i) {
            const float bottom = baseY - layer * static_cast<float>(i);
            const auto band = Box(rect.Left(), bottom - layer, rect.Right(), bottom);
            const Color c = Dim(liquid[i], dimmed);
            for (const auto& piece : pieces)
                Fan(triangles, ConvexClip::Clip(band, piece), c, c, 0, 0);
        }
        const Color tint = Dim(shape.tint, dimmed);
        for (const auto& piece : pieces) Fan(triangles, piece, tint, tint, 0, 0);
        // The rim: a thin band across the top of the glass.
        const Color rim = Dim(shape.rim, dimmed);
        const float rimHalf = width * (0.5f + shape.rimFlare * 0.5f);
        Fan(triangles,
            Box(rect.centre.x - rimHalf, baseY - height, rect.centre.x + rimHalf,
                baseY - height + std::max(2.0f, height * 0.03f)),
            rim, rim, 0, 0);
    }
    if (!triangles.vertices.empty())
        list.AddTriangles(std::move(triangles), element->sortingOrder, DrawSpace::Screen);
}
