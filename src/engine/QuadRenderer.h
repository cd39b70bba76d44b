// A coloured (optionally pictured) rectangle centred on its object, optionally clipped to a mask.
#pragma once

#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector2.h"

class SpriteMask;
class SortingGroup;

class QuadRenderer : public Cloneable<QuadRenderer> {
public:
    Color color;
    // A gentle fall of light down the rectangle: its top edge lightened towards white and its
    // bottom one deepened towards black by this share of the way, `color` in between.
    float verticalShade = 0;
    int sortingOrder = 0;
    std::string sprite;  // the procedural picture's name; empty draws plain colour
    Vector2 size{1, 1};  // in local units, before the object's scale
    Vector2 offset;      // of the rectangle's centre from the object's origin, local units
    SpriteMask* clipMask = nullptr;

    // The rectangle's corners in world space: bottom-left, bottom-right, top-right, top-left.
    std::vector<Vector2> WorldCorners() const;

protected:
    void OnDraw(DrawList& list) override;
    void OnCloned(const CloneMap& map) override;

private:
    // Looked up at the first draw; renderers keep their place in the hierarchy.
    const SortingGroup* group = nullptr;
    bool groupFound = false;
};
