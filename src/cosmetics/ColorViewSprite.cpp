/*
 * Sets the colour of the object's QuadRenderer, if it has one.
 */
#include "cosmetics/ColorViewSprite.h"

#include "engine/GameObject.h"
#include "engine/QuadRenderer.h"

void ColorViewSprite::SetColor(Color color) {
    if (auto* target = gameObject().Get<QuadRenderer>()) {
        target->color = color;
    }
}
