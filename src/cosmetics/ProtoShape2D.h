// A procedural shape with an outline and a two-colour fill; colour changes need a rebuild.
#pragma once

#include "engine/Color.h"
#include "engine/Component.h"

class ProtoShape2D : public Cloneable<ProtoShape2D> {
public:
    Color outlineColor;
    Color fillColor1;
    Color fillColor2;

    void UpdateMaterialSettings() { ++materialBuilds; }
    void UpdateMesh() { ++meshBuilds; }
    int MaterialBuilds() const { return materialBuilds; }
    int MeshBuilds() const { return meshBuilds; }

private:
    int materialBuilds = 0;
    int meshBuilds = 0;
};
