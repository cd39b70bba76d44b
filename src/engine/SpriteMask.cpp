#include "engine/SpriteMask.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

std::vector<Vector2> SpriteMask::WorldOutline() const {
    std::vector<Vector2> world;
    world.reserve(localOutline.size());
    for (Vector2 p : localOutline) world.push_back(gameObject().TransformPoint({p.x, p.y, 0}).xy());
    return world;
}

const std::vector<Vector2>& SpriteMask::WorldOutlineThisFrame() const {
    const std::uint64_t frame = Time::frameCount();
    if (frame != cachedFrame) {
        cachedOutline = WorldOutline();
        cachedFrame = frame;
    }
    return cachedOutline;
}
