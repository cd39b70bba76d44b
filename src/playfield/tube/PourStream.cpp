#include "playfield/tube/PourStream.h"

#include <algorithm>

#include "engine/CloneMap.h"
#include "engine/Collider2D.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/SortingGroup.h"
#include "engine/Time.h"
#include "playfield/tube/Tube.h"
#include "playfield/tube/TubeMovement.h"
#include "playfield/tube/TubeView.h"

namespace {
bool Hits(const Collider2D* collider, Vector2 point) {
    return collider && collider->isActiveAndEnabled() && collider->OverlapPoint(point);
}
}  // namespace

Vector2 PourStream::Lip() const {
    if (!view || !view->normalTopLeft || !view->normalTopRight) return gameObject().position().xy();
    const Vector2 left = view->normalTopLeft->position().xy();
    const Vector2 right = view->normalTopRight->position().xy();
    return left.y <= right.y ? left : right;
}

void PourStream::Play() {
    playing = true;
    arrived = false;
    origin = head = Lip();
}

void PourStream::Stop() {
    playing = false;
    arrived = false;
}

void PourStream::LateUpdate() {
    if (!playing) return;
    origin = Lip();
    head.x = origin.x;
    Tube* receiver = movement ? movement->ReceivingTube() : nullptr;
    if (arrived) {
        // Once it has arrived the stream runs on down to the liquid it feeds, and no further.
        const TubeView* into = receiver ? receiver->tubeView : nullptr;
        if (into && into->waterSquare) {
            const GameObject& column = *into->waterSquare;
            const float surface = column.position().y + column.lossyScale().y / 2;
            head.y = std::min(std::max(head.y - fallSpeed * Time::deltaTime(), surface), origin.y);
        }
        return;
    }
    head.y = std::min(head.y - fallSpeed * Time::deltaTime(), origin.y);
    if (!receiver || !receiver->tubeMovement) return;
    const TubeMovement& target = *receiver->tubeMovement;
    if (Hits(target.fixedWaterCollider, head) || Hits(target.waterSqureCollider, head)) {
        arrived = true;
        movement->HandlParticleHit();
    }
}

void PourStream::OnDraw(DrawList& list) {
    if (!playing) return;
    const float h = width / 2;
    const Vector2 a{origin.x - h, head.y};
    const Vector2 b{origin.x + h, head.y};
    const Vector2 c{origin.x + h, origin.y};
    const Vector2 d{origin.x - h, origin.y};
    DrawTriangles triangles;
    for (Vector2 p : {a, b, c, a, c, d}) triangles.vertices.push_back({p, startColor, {}});
    const SortingGroup* group = SortingGroup::Of(gameObject());
    list.AddTriangles(std::move(triangles),
                      group ? group->sortingOrder * SortingGroup::OrdersPerGroup : 0);
}

void PourStream::OnCloned(const CloneMap& map) {
    movement = map.Remap(movement);
    view = map.Remap(view);
}
