// Cuts a polygon to a convex outline (Sutherland-Hodgman); how liquid stays inside a tilted glass.
// A glass that is not convex (a flask's neck) is first cut into convex pieces, each clipped alone.
#pragma once

#include <vector>

#include "engine/Vector2.h"

class ConvexClip {
public:
    // The part of subject inside the convex outline clip (either winding); empty when disjoint.
    static std::vector<Vector2> Clip(const std::vector<Vector2>& subject,
                                     const std::vector<Vector2>& clip);
    static float SignedArea(const std::vector<Vector2>& polygon);

    // A simple polygon (either winding, convex or not) as convex pieces, counter-clockwise, that
    // cover it exactly and do not overlap: ear clipping, then neighbours merged while the union
    // stays convex. A convex polygon comes back whole. One that is not simple (its edges cross)
    // cannot be cut; it comes back as its convex hull, so a bad outline clips too much, never
    // hangs.
    static std::vector<std::vector<Vector2>> ConvexPieces(const std::vector<Vector2>& polygon);
    static bool IsConvex(const std::vector<Vector2>& polygon);
    static std::vector<Vector2> ConvexHull(std::vector<Vector2> points);
};
