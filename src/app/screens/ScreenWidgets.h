// Small builders for the screens' canvas pieces: placed rectangles, panels, labels and buttons in
// the look of the play screen's controls, and the binding of a press.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/UIElement.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "engine/Vector2.h"

namespace screens {

inline constexpr Color White{1, 1, 1, 1};
inline constexpr Color Ink{0.16f, 0.18f, 0.28f, 1};
inline constexpr Color Dim{0.02f, 0.03f, 0.08f, 0.55f};
inline constexpr Color ButtonTop{1, 1, 1, 0.95f};
inline constexpr Color ButtonBottom{0.86f, 0.9f, 0.98f, 0.95f};
inline constexpr Color Gold{1, 0.86f, 0.3f, 1};
inline constexpr Color GoldDeep{0.95f, 0.62f, 0.1f, 1};
inline constexpr Color VideoBadge{0.98f, 0.72f, 0.16f, 1};

inline UIElement& Place(GameObject& object, Vector2 at, Vector2 size, int order) {
    object.SetLocalPosition({at.x, at.y, 0});
    auto* element = object.Get<UIElement>();
    if (!element) element = &object.Add<UIElement>();
    element->size = size;
    element->sortingOrder = order;
    return *element;
}

inline UIImage& Fill(GameObject& object, Color top, Color bottom, float radius) {
    auto& image = object.Add<UIImage>();
    image.color = top;
    // A plain colour when both ends match: the software renderer fills those much faster.
    image.gradient = !(top == bottom);
    image.gradientBottom = bottom;
    image.cornerRadius = radius;
    return image;
}

// A rectangle that takes no presses.
inline GameObject& Shape(GameObject& parent, const std::string& name, Vector2 at, Vector2 size,
                         int order, Color top, Color bottom, float radius) {
    GameObject& object = parent.CreateChild(name);
    Place(object, at, size, order).raycastTarget = false;
    Fill(object, top, bottom, radius);
    return object;
}

inline UIText& Text(GameObject& parent, const std::string& name, const std::string& text,
                    float size, Color color, Vector2 at, Vector2 box, int order) {
    GameObject& object = parent.CreateChild(name);
    Place(object, at, box, order).raycastTarget = false;
    auto& label = object.Add<UIText>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.shrinkToFit = true;  // every text stays in its box, whatever its language or number
    return label;
}

// The rounded bold face of titles, numbers and buttons on a label.
inline UIText& Display(UIText& label) {
    label.face = TextFace::Display;
    return label;
}

// A round-cornered, pressable button with a soft shadow and a label; the caller adds the UIButton.
inline GameObject& Button(GameObject& parent, const std::string& name, Vector2 at, Vector2 size,
                          const std::string& text, int order, Color top = ButtonTop,
                          Color bottom = ButtonBottom) {
    GameObject& object = parent.CreateChild(name);
    Place(object, at, size, order).selectable = true;
    Fill(object, top, bottom, size.y * 0.3f);
    Shape(object, "Shadow", {0, 10}, size, order - 1, {0, 0, 0, 0.18f}, {0, 0, 0, 0.18f},
          size.y * 0.3f);
    Display(Text(object, "Label", text, size.y * 0.34f, Ink, {0, 0}, size, order + 1));
    return object;
}

// Binds a press of `object` to `action`, adding its UIButton when it has none yet.
inline UIButton& OnClick(GameObject& object, std::function<void()> action) {
    auto* control = object.Get<UIButton>();
    if (!control) control = &object.Add<UIButton>();
    control->onClick.Bind(std::move(action));
    return *control;
}

}  // namespace screens
