#include "shop/ColorViewPhotoShape2D.h"

#include "engine/GameObject.h"
#include "shop/ProtoShape2D.h"

void ColorViewPhotoShape2D::SetColor(Color color) {
    if (auto* target = gameObject().Get<ProtoShape2D>()) {
        target->outlineColor = color;
        target->fillColor2 = color;
        target->fillColor1 = color;
        target->UpdateMaterialSettings();
        target->UpdateMesh();
    }
}
