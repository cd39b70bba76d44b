/*
 * Writes the colour into the object's MeshRenderer; without one, nothing happens.
 */
#include "cosmetics/ColorViewMesh.h"

#include "cosmetics/MeshRenderer.h"
#include "engine/GameObject.h"

void ColorViewMesh::SetColor(Color color) {
    if (auto* target = gameObject().Get<MeshRenderer>()) {
        target->materialColor = color;
    }
}
