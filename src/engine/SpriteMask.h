// A clipping outline for the renderers that sit inside it, with the order range it applies to.
#pragma once

#include <cstdint>
#include <limits>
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
    // The same, computed once per frame: every liquid rectangle of a tube clips to one mask, and
    // nothing moves while the frame is drawn.
    const std::vector<Vector2>& WorldOutlineThisFrame() const;

private:
    mutable std::vector<Vector2> cachedOutline;
    mutable std::uint64_t cachedFrame = std::numeric_limits<std::uint64_t>::max();
};
