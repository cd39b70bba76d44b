// The screen rectangle of a UI element: its centre and size in canvas pixels after its scale.
#pragma once

#include <cmath>

#include "engine/GameObject.h"
#include "engine/UIElement.h"
#include "engine/Vector2.h"

struct UIRect {
    Vector2 centre;
    Vector2 size;

    float Left() const { return centre.x - size.x / 2; }
    float Right() const { return centre.x + size.x / 2; }
    float Top() const { return centre.y - size.y / 2; }
    float Bottom() const { return centre.y + size.y / 2; }

    static UIRect Of(const UIElement& element) {
        const Vector3 at = element.gameObject().position();
        const Vector3 scale = element.gameObject().lossyScale();
        return {{at.x, at.y},
                {std::fabs(element.size.x * scale.x), std::fabs(element.size.y * scale.y)}};
    }
};
