// A 2D press target in the world: a box or a polygon in the object's local space, hit-tested in
// world space. Presses go to the front-most collider: higher sorting order, then smaller z.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Vector2.h"

class Collider2D : public Cloneable<Collider2D> {
public:
    enum class Shape { Box, Polygon };

    int sortingOrder = 0;

    void SetBox(Vector2 offset, Vector2 size);
    // A simple (non-self-intersecting) outline, in order.
    void SetPolygon(std::vector<Vector2> points);
    Shape shape() const { return shape_; }
    Vector2 Size() const { return size_; }

    std::vector<Vector2> WorldOutline() const;
    bool OverlapPoint(Vector2 world) const;

private:
    Shape shape_ = Shape::Box;
    Vector2 offset_;
    Vector2 size_{1, 1};
    std::vector<Vector2> points_;
};
