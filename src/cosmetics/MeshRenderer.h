// A mesh drawn with one material; only the material's colour is driven by the game.
#pragma once

#include "engine/Color.h"
#include "engine/Component.h"

class MeshRenderer : public Cloneable<MeshRenderer> {
public:
    Color materialColor;
};
