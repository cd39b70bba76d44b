/*
 * Passes the colour to the object's particle emitter, if there is one.
 */
#include "cosmetics/ColorViewParticles.h"

#include "engine/GameObject.h"
#include "engine/IParticleEmitter.h"

void ColorViewParticles::SetColor(Color color) {
    if (auto* target = gameObject().Get<IParticleEmitter>()) target->SetStartColor(color);
}
