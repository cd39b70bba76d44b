#include "shop/ColorViewShaper2D.h"

#include "engine/GameObject.h"
#include "shop/Shaper2D.h"

void ColorViewShaper2D::SetColor(Color color) {
    if (auto* target = gameObject().Get<Shaper2D>()) {
        target->outerColor = color;
        target->innerColor = color;
    }
}
