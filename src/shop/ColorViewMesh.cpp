#include "shop/ColorViewMesh.h"

#include "engine/GameObject.h"
#include "shop/MeshRenderer.h"

void ColorViewMesh::SetColor(Color color) {
    if (auto* target = gameObject().Get<MeshRenderer>()) {
        target->materialColor = color;
    }
}
