// A clipping outline for the renderers that sit inside it, with the order range it applies to.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Vector2.h"

class SpriteMask : public Cloneable<SpriteMask> {
public:
    std::vector<Vector2> localOutline;  // convex, in the object's local space
    bool isCustomRangeActive = false;
    int frontSortingOrder = 0;
    int backSortingOrder = 0;

    std::vector<Vector2> WorldOutline() const;
};
