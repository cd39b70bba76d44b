#include "playfield/SpriteMask.h"

#include "engine/GameObject.h"

std::vector<Vector2> SpriteMask::WorldOutline() const {
    std::vector<Vector2> world;
    world.reserve(localOutline.size());
    for (Vector2 p : localOutline) world.push_back(gameObject().TransformPoint({p.x, p.y, 0}).xy());
    return world;
}
