/*
 * Gives both ends of the polygon's fill one colour; without a Shaper2D, nothing happens.
 */
#include "cosmetics/ColorViewShaper2D.h"

#include "cosmetics/Shaper2D.h"
#include "engine/GameObject.h"

void ColorViewShaper2D::SetColor(Color color) {
    if (auto* target = gameObject().Get<Shaper2D>()) {
        target->outerColor = color;
        target->innerColor = color;
    }
}
