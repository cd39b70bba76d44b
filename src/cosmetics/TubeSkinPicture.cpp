/*
 * Draws a skin's icon in three layers, glass, liquid and rim, each one sorting order above the
 * last. OutlineIn maps the silhouette into canvas pixels, and ConvexClip splits it into convex
 * pieces that serve twice: as fans for the glass and as cutters for the liquid. Without a
 * UIElement, or with an empty rect, nothing is drawn.
 */
#include "cosmetics/TubeSkinPicture.h"

#include <algorithm>

#include "cosmetics/SkinArt.h"
#include "engine/ConvexClip.h"
#include "engine/DrawList.h"
#include "engine/UIRect.h"

namespace {

// A fan over one convex piece.
void Fan(DrawTriangles& out, const std::vector<Vector2>& piece, Color color) {
    // Written as i + 1 < size so that an empty piece cannot wrap below zero; fewer than three
    // points give no triangles.
    for (std::size_t i = 1; i + 1 < piece.size(); ++i)
        for (const Vector2 p : {piece[0], piece[i], piece[i + 1]})
            out.vertices.push_back({p, color, {}});
}

}  // namespace

std::vector<Vector2> TubeSkinPicture::OutlineIn(Vector2 centre, Vector2 size) const {
    const SkinShape& shape = SkinArt::Shared().ShapeFor(skin.normalView);
    // The lower limits keep the divisions below away from zero.
    const float width = std::max(skin.width, 0.01f);
    const float height = std::max(skin.height, 0.01f);
    const float widest = width * (1 + shape.rimFlare);
    // The tighter side decides. A 1 x 4 glass with rimFlare 0.1 in a 100 x 200 rect gets min(200 /
    // 4, 100 / 1.1) = 50.
    const float scale = std::min(size.y / height, size.x / widest);
    const float bottom = centre.y + height * scale / 2;
    std::vector<Vector2> outline = shape.Outline(width, height);
    // The silhouette has y up and the canvas y down, hence the subtraction from bottom.
    for (Vector2& p : outline) p = {centre.x + p.x * scale, bottom - p.y * scale};
    return outline;
}

void TubeSkinPicture::OnDraw(DrawList& list) {
    const auto* element = gameObject().Get<UIElement>();
    if (!element) return;
    const UIRect rect = UIRect::Of(*element);
    if (rect.size.x <= 0 || rect.size.y <= 0) return;
    const SkinShape& shape = SkinArt::Shared().ShapeFor(skin.normalView);
    const std::vector<Vector2> outline = OutlineIn(rect.centre, rect.size);
    float top = outline.front().y, bottom = outline.front().y;
    float left = outline.front().x, right = outline.front().x;
    for (const Vector2 p : outline) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
    }
    const auto pieces = ConvexClip::ConvexPieces(outline);

    DrawTriangles glass;
    for (const auto& piece : pieces) Fan(glass, piece, shape.tint);
    list.AddTriangles(std::move(glass), element->sortingOrder, DrawSpace::Screen);

    // The liquid: horizontal bands cut to the glass, bottom first.
    DrawTriangles liquid;
    const float filled = (bottom - top) * 0.75f;
    // No layers means no division by zero. A glass 200 pixels high with three layers fills 150, so
    // each band is 50 high.
    const float band = layers.empty() ? 0 : filled / static_cast<float>(layers.size());
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const float lower = bottom - band * static_cast<float>(i);
        const float upper = lower - band;
        // The strip sticks out a pixel on both sides, so the glass alone shapes its ends.
        const std::vector<Vector2> strip{
            {left - 1, lower}, {right + 1, lower}, {right + 1, upper}, {left - 1, upper}};
        for (const auto& piece : pieces) Fan(liquid, ConvexClip::Clip(strip, piece), layers[i]);
    }
    list.AddTriangles(std::move(liquid), element->sortingOrder + 1, DrawSpace::Screen);

    // The rim across the mouth.
    const float lip = std::max(2.0f, (right - left) * 0.06f);
    DrawTriangles rim;
    // The bar is centred on the top edge and two lips high: a glass 50 pixels wide has a lip of 3
    // and a bar of 6.
    const std::vector<Vector2> mouth{{left - lip, top + lip},
                                     {right + lip, top + lip},
                                     {right + lip, top - lip},
                                     {left - lip, top - lip}};
    Fan(rim, mouth, shape.rim);
    list.AddTriangles(std::move(rim), element->sortingOrder + 2, DrawSpace::Screen);
}
