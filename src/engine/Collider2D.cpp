#include "engine/Collider2D.h"

#include <algorithm>

#include "engine/GameObject.h"

void Collider2D::SetBox(Vector2 offset, Vector2 size) {
    shape_ = Shape::Box;
    offset_ = offset;
    size_ = size;
}

void Collider2D::SetPolygon(std::vector<Vector2> points) {
    shape_ = Shape::Polygon;
    points_ = std::move(points);
}

std::vector<Vector2> Collider2D::WorldOutline() const {
    std::vector<Vector2> local = points_;
    if (shape_ == Shape::Box) {
        const float hx = size_.x / 2;
        const float hy = size_.y / 2;
        local = {{offset_.x - hx, offset_.y - hy},
                 {offset_.x + hx, offset_.y - hy},
                 {offset_.x + hx, offset_.y + hy},
                 {offset_.x - hx, offset_.y + hy}};
    }
    std::vector<Vector2> world;
    world.reserve(local.size());
    for (Vector2 p : local) world.push_back(gameObject().TransformPoint({p.x, p.y, 0}).xy());
    return world;
}

bool Collider2D::OverlapPoint(Vector2 p) const {
    const std::vector<Vector2> outline = WorldOutline();
    if (outline.size() < 3) return false;
    // Even-odd crossing test; points on an edge count as inside.
    bool inside = false;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const Vector2 a = outline[i];
        const Vector2 b = outline[j];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        const bool withinX = std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x);
        const bool withinY = std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
        if (cross == 0 && withinX && withinY) return true;
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}
