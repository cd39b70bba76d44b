#include "engine/UIIcon.h"

#include <cmath>

#include "engine/DrawList.h"
#include "engine/UIRect.h"

void UIIcon::OnDraw(DrawList& list) {
    const auto* element = gameObject().Get<UIElement>();
    if (!element || !art || color.a <= 0) return;
    const UIRect rect = UIRect::Of(*element);
    const int width = static_cast<int>(std::lround(rect.size.x));
    const int height = static_cast<int>(std::lround(rect.size.y));
    if (width < 1 || height < 1) return;
    if (!picture_ || drawn_ != art.get() || picture_->width != width ||
        picture_->height != height) {
        picture_ = std::make_shared<const RgbaImage>(art->Rasterise(width, height));
        drawn_ = art.get();
    }
    // Whole pixels, so the picture maps one to one onto the screen.
    const float left = std::round(rect.Left()), top = std::round(rect.Top());
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    DrawQuad quad;
    quad.corners = {Vector2{left, top + h}, Vector2{left + w, top + h}, Vector2{left + w, top},
                    Vector2{left, top}};
    quad.tint = color;
    quad.image = picture_;
    list.AddQuad(std::move(quad), element->sortingOrder, DrawSpace::Screen);
}
