/*
 * Paints outline and both fills alike, if the object has a ProtoShape2D.
 */
#include "cosmetics/ColorViewPhotoShape2D.h"

#include "cosmetics/ProtoShape2D.h"
#include "engine/GameObject.h"

void ColorViewPhotoShape2D::SetColor(Color color) {
    if (auto* target = gameObject().Get<ProtoShape2D>()) {
        target->outlineColor = color;
        target->fillColor2 = color;
        target->fillColor1 = color;
        // Both updates follow the three colour writes.
        target->UpdateMaterialSettings();
        target->UpdateMesh();
    }
}
