// A procedural polygon shape filled from an inner to an outer colour.
#pragma once

#include "engine/Color.h"
#include "engine/Component.h"

class Shaper2D : public Cloneable<Shaper2D> {
public:
    Color outerColor;
    Color innerColor;
};
