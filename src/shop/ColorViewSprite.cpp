#include "shop/ColorViewSprite.h"

#include "engine/GameObject.h"
#include "playfield/QuadRenderer.h"

void ColorViewSprite::SetColor(Color color) {
    if (auto* target = gameObject().Get<QuadRenderer>()) {
        target->color = color;
    }
}
