// Cuts a polygon to a convex outline (Sutherland-Hodgman); how liquid stays inside a tilted glass.
#pragma once

#include <vector>

#include "engine/Vector2.h"

class ConvexClip {
public:
    // The part of subject inside the convex outline clip (either winding); empty when disjoint.
    static std::vector<Vector2> Clip(const std::vector<Vector2>& subject,
                                     const std::vector<Vector2>& clip);
    static float SignedArea(const std::vector<Vector2>& polygon);
};
