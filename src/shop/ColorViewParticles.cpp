#include "shop/ColorViewParticles.h"

#include "engine/GameObject.h"
#include "playfield/PourStream.h"

void ColorViewParticles::SetColor(Color color) {
    if (auto* target = gameObject().Get<PourStream>()) {
        target->startColor = color;
    }
}
