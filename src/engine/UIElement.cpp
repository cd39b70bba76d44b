#include "engine/UIElement.h"

#include <cmath>

#include "engine/GameObject.h"

bool UIElement::Contains(Vector2 screenPoint) const {
    const Vector3 centre = gameObject().position();
    const Vector3 scale = gameObject().lossyScale();
    const float halfW = std::fabs(size.x * scale.x * hitScale) / 2;
    const float halfH = std::fabs(size.y * scale.y * hitScale) / 2;
    return std::fabs(screenPoint.x - centre.x) <= halfW &&
           std::fabs(screenPoint.y - centre.y) <= halfH;
}
