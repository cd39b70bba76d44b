// A clipping outline for the renderers that sit inside it, with the order range it applies to.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/Component.h"
#include "engine/Vector2.h"

class SpriteMask : public Cloneable<SpriteMask> {
public:
    // A simple polygon in the object's local space; it need not be convex.
    std::vector<Vector2> localOutline;
    bool isCustomRangeActive = false;
    int frontSortingOrder = 0;
    int backSortingOrder = 0;

    std::vector<Vector2> WorldOutline() const;
    // The outline as convex pieces in world space, computed once per frame: every liquid
    // rectangle of a tube clips to one mask, and nothing moves while the frame is drawn. The cut
    // into pieces is made again only when the outline changes.
    const std::vector<std::vector<Vector2>>& WorldPiecesThisFrame() const;

private:
    mutable std::vector<Vector2> piecesOf;  // the local outline the pieces were cut from
    mutable std::vector<std::vector<Vector2>> localPieces;
    mutable std::vector<std::vector<Vector2>> worldPieces;
    mutable std::uint64_t piecesFrame = std::numeric_limits<std::uint64_t>::max();
};
