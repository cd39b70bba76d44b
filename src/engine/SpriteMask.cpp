#include "engine/SpriteMask.h"

#include "engine/ConvexClip.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

std::vector<Vector2> SpriteMask::WorldOutline() const {
    std::vector<Vector2> world;
    world.reserve(localOutline.size());
    for (Vector2 p : localOutline) world.push_back(gameObject().TransformPoint({p.x, p.y, 0}).xy());
    return world;
}

const std::vector<std::vector<Vector2>>& SpriteMask::WorldPiecesThisFrame() const {
    const std::uint64_t frame = Time::frameCount();
    if (frame == piecesFrame && piecesOf == localOutline) return worldPieces;
    if (piecesOf != localOutline || localPieces.empty()) {
        piecesOf = localOutline;
        localPieces = ConvexClip::ConvexPieces(localOutline);
    }
    // The object's transform keeps the pieces convex: it only moves, turns and scales them.
    worldPieces.resize(localPieces.size());
    for (std::size_t i = 0; i < localPieces.size(); ++i) {
        worldPieces[i].clear();
        for (const Vector2 p : localPieces[i])
            worldPieces[i].push_back(gameObject().TransformPoint({p.x, p.y, 0}).xy());
    }
    piecesFrame = frame;
    return worldPieces;
}
