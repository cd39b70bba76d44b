#include "playfield/tube/PourStream.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/CloneMap.h"
#include "engine/Collider2D.h"
#include "engine/DrawList.h"
#include "engine/Feel.h"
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

// The curl takes the top share of the fall from the lip to the receiver's rim; below it the
// stream falls straight into the receiver's middle.
constexpr float CurlShare = 0.4f;
constexpr int CurlSteps = 8;
// The longest fall between two collider checks, world units, and the most checks in a frame.
constexpr float MaxFallStep = 0.1f;
constexpr int MaxFallSteps = 400;

void AddQuad(DrawTriangles& out, Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color color) {
    for (Vector2 p : {a, b, c, a, c, d}) out.vertices.push_back({p, color, {}});
}

void AddDisc(DrawTriangles& out, Vector2 centre, float radius, Color color) {
    constexpr int Segments = 8;
    for (int i = 0; i < Segments; ++i) {
        const float a0 = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / Segments;
        const float a1 = 2 * std::numbers::pi_v<float> * static_cast<float>(i + 1) / Segments;
        out.vertices.push_back({centre, color, {}});
        out.vertices.push_back({centre + Vector2{std::cos(a0), std::sin(a0)} * radius, color, {}});
        out.vertices.push_back({centre + Vector2{std::cos(a1), std::sin(a1)} * radius, color, {}});
    }
}
}  // namespace

Vector2 PourStream::Lip() const {
    if (!view || !view->normalTopLeft || !view->normalTopRight) return gameObject().position().xy();
    const Vector2 left = view->normalTopLeft->position().xy();
    const Vector2 right = view->normalTopRight->position().xy();
    return left.y <= right.y ? left : right;
}

float PourStream::Outward() const {
    if (!view || !view->normalTopLeft || !view->normalTopRight) return 0;
    const Vector2 left = view->normalTopLeft->position().xy();
    const Vector2 right = view->normalTopRight->position().xy();
    const Vector2 lip = left.y <= right.y ? left : right;
    const Vector2 other = left.y <= right.y ? right : left;
    return lip.x <= other.x ? -1.0f : 1.0f;
}

float PourStream::ReceiverRim() const {
    const Tube* receiver = movement ? movement->ReceivingTube() : nullptr;
    const TubeView* into = receiver ? receiver->tubeView : nullptr;
    if (!into || !into->normalTopLeft || !into->normalTopRight) return head.y;
    return std::max(into->normalTopLeft->position().y, into->normalTopRight->position().y);
}

void PourStream::Play() {
    playing = true;
    arrived = false;
    landed = false;
    origin = head = Lip();
}

void PourStream::Stop() {
    playing = false;
    arrived = false;
    landed = false;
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
            landed = head.y <= surface;
        }
        return;
    }
    const TubeMovement* target = receiver ? receiver->tubeMovement : nullptr;
    // In short steps, so a long frame cannot carry the head through the colliders unseen (it
    // would then wait out the time-out).
    const float fall = std::max(0.0f, fallSpeed * Time::deltaTime());
    const int steps = std::clamp(static_cast<int>(std::ceil(fall / MaxFallStep)), 1, MaxFallSteps);
    for (int i = 0; i < steps; ++i) {
        head.y = std::min(head.y - fall / static_cast<float>(steps), origin.y);
        if (!target) continue;
        if (Hits(target->fixedWaterCollider, head) || Hits(target->waterSqureCollider, head)) {
            arrived = true;
            movement->HandlParticleHit();
            return;
        }
    }
}

void PourStream::OnDraw(DrawList& list) {
    if (!playing) return;
    const bool still = Feel::ReduceMotion();
    DrawTriangles triangles;
    AddColumn(triangles, still ? 0.0f : Feel::Settings().pour.streamArc * Outward());
    if (landed && !still) AddSplash(triangles);
    const SortingGroup* group = SortingGroup::Of(gameObject());
    list.AddTriangles(std::move(triangles),
                      group ? group->sortingOrder * SortingGroup::OrdersPerGroup : 0);
}

void PourStream::AddColumn(DrawTriangles& out, float arc) const {
    const float h = width / 2;
    const float curl = std::max(0.0f, (origin.y - ReceiverRim()) * CurlShare);
    const float reach = std::min(curl, origin.y - head.y);
    // Along the curl the stream bows out and back, as liquid does that runs over a lip.
    Vector2 last = origin;
    if (arc != 0 && reach > 0) {
        for (int i = 1; i <= CurlSteps; ++i) {
            const float u = static_cast<float>(i) / CurlSteps;
            const float d = reach * u;
            const float s = d / curl;
            const float bow = arc * 6.75f * s * (1 - s) * (1 - s);  // 1 at a third of the curl
            const Vector2 next{origin.x + bow, origin.y - d};
            AddQuad(out, {last.x - h, last.y}, {last.x + h, last.y}, {next.x + h, next.y},
                    {next.x - h, next.y}, startColor);
            last = next;
        }
    }
    if (last.y <= head.y) return;
    AddQuad(out, {origin.x - h, head.y}, {origin.x + h, head.y}, {last.x + h, last.y},
            {last.x - h, last.y}, startColor);
}

void PourStream::AddSplash(DrawTriangles& out) const {
    const FeelSettings::Pour& look = Feel::Settings().pour;
    if (look.splashDrops <= 0 || look.splashRadius <= 0) return;
    const float period = std::max(look.splashSeconds, 0.01f);
    const float now = static_cast<float>(Time::time()) / period;
    const Vector2 at{origin.x, head.y};
    AddDisc(out, at, width * 0.8f, startColor);
    for (int i = 0; i < look.splashDrops; ++i) {
        const float share = static_cast<float>(i) / static_cast<float>(look.splashDrops);
        const float phase = now + share;
        const float p = phase - std::floor(phase);
        // Drops leave the landing point up and out either side and fall back into the liquid.
        const float side = (i % 2 == 0 ? 1.0f : -1.0f) * (0.35f + 0.65f * share);
        const Vector2 drop{at.x + side * look.splashRadius * p,
                           at.y + look.splashRadius * 4 * p * (1 - p)};
        AddDisc(out, drop, width * 0.35f * (1 - 0.5f * p), startColor);
    }
}

void PourStream::OnCloned(const CloneMap& map) {
    movement = map.Remap(movement);
    view = map.Remap(view);
}
