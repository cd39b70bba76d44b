#include "engine/UIText.h"

#include <cmath>

#include "engine/UIRect.h"

void UIText::OnDraw(DrawList& list) {
    const auto* element = gameObject().Get<UIElement>();
    if (!element) return;
    const UIRect rect = UIRect::Of(*element);
    DrawText item;
    item.text = DisplayedText();
    if (item.text.empty()) return;
    item.size = fontSize * std::fabs(gameObject().lossyScale().y);
    item.color = color;
    item.align = alignment;
    item.face = face;
    item.shadow = shadow;
    if (shrinkToFit) {
        item.fitWidth = rect.size.x;
        item.fitHeight = rect.size.y;
    }
    item.position = {alignment == TextAlign::Left    ? rect.Left()
                     : alignment == TextAlign::Right ? rect.Right()
                                                     : rect.centre.x,
                     rect.centre.y};
    list.AddText(std::move(item), element->sortingOrder, DrawSpace::Screen);
}
