#include "playfield/tube/PourStream.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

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
// How much of the stream's arc the drift over the lip takes.
constexpr float DriftShare = 0.3f;
constexpr int ColumnSteps = 14;
constexpr int FlyingDrops = 3;
// The longest fall between two collider checks, world units, and the most checks in a frame.
constexpr float MaxFallStep = 0.1f;
constexpr int MaxFallSteps = 400;

void AddQuad(DrawTriangles& out, Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color color) {
    for (Vector2 p : {a, b, c, a, c, d}) out.vertices.push_back({p, color, {}});
}

// A flat ring (an ellipse `thickness` wide) seen from the side, as a ripple on a surface.
void AddRing(DrawTriangles& out, Vector2 centre, float rx, float ry, float thickness, Color color) {
    constexpr int Segments = 20;
    const Color clear{color.r, color.g, color.b, 0};
    for (int i = 0; i < Segments; ++i) {
        const float a0 = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / Segments;
        const float a1 = 2 * std::numbers::pi_v<float> * static_cast<float>(i + 1) / Segments;
        const Vector2 u0{std::cos(a0), std::sin(a0)}, u1{std::cos(a1), std::sin(a1)};
        const auto at = [&](Vector2 u, float grow) {
            return centre + Vector2{u.x * (rx + grow), u.y * (ry + grow * 0.4f)};
        };
        const Vector2 in0 = at(u0, -thickness / 2), in1 = at(u1, -thickness / 2);
        const Vector2 mid0 = at(u0, 0), mid1 = at(u1, 0);
        const Vector2 out0 = at(u0, thickness / 2), out1 = at(u1, thickness / 2);
        for (const auto& [p, c] : {std::pair{in0, clear},
                                   {mid0, color},
                                   {mid1, color},
                                   {in0, clear},
                                   {mid1, color},
                                   {in1, clear},
                                   {mid0, color},
                                   {out0, clear},
                                   {out1, clear},
                                   {mid0, color},
                                   {out1, clear},
                                   {mid1, color}})
            out.vertices.push_back({p, c, {}});
    }
}

void AddDisc(DrawTriangles& out, Vector2 centre, float radius, Color color) {
    constexpr int Segments = 12;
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
    // The column, its lit core, and the drops and splash: items of their own, so the translucent
    // parts that overlap blend one after the other on every drawing path.
    DrawTriangles column, core, drops;
    AddColumn(column, core, drops, still ? 0.0f : Feel::Settings().pour.streamArc * Outward());
    if (landed && !still) AddSplash(drops);
    const SortingGroup* group = SortingGroup::Of(gameObject());
    const int order = group ? group->sortingOrder * SortingGroup::OrdersPerGroup : 0;
    for (DrawTriangles* part : {&column, &core, &drops})
        if (!part->vertices.empty()) list.AddTriangles(std::move(*part), order);
}

Vector2 PourStream::PathAt(float d, float arc) const {
    // Liquid runs out over the lip moving outward and gravity bends it down: it comes over
    // from just inside the mouth, drifts out fast at first and falls straight from a little
    // under the lip on, into the receiver's middle, never turning back.
    const float curl = std::max(0.05f, (origin.y - ReceiverRim()) * CurlShare);
    const float s = std::clamp(d / curl, 0.0f, 1.0f);
    return {origin.x - arc * DriftShare * (1 - s) * (1 - s), origin.y - d};
}

void PourStream::AddColumn(DrawTriangles& out, DrawTriangles& lit, DrawTriangles& drops,
                           float arc) const {
    const float length = origin.y - head.y;
    if (length <= 0) return;
    // A ribbon along the path, thick at the lip and thinning as it falls, with a lit core.
    std::vector<Vector2> left, right, coreLeft, coreRight;
    for (int i = 0; i <= ColumnSteps; ++i) {
        const float u = static_cast<float>(i) / ColumnSteps;
        const float d = length * u;
        const Vector2 p = PathAt(d, arc);
        const Vector2 q = PathAt(std::min(d + 0.02f, length + 0.02f), arc);
        Vector2 t = q - p;
        const float l = std::sqrt(t.x * t.x + t.y * t.y);
        t = l > 0 ? t * (1 / l) : Vector2{0, -1};
        const Vector2 n{-t.y, t.x};
        const float w = width * (1.3f - 0.45f * std::min(d / 1.5f, 1.0f)) / 2;
        left.push_back(p + n * w);
        right.push_back(p - n * w);
        coreLeft.push_back(p + n * (w * 0.85f));
        coreRight.push_back(p + n * (w * 0.45f));
    }
    const Color core{std::min(1.0f, startColor.r + 0.35f), std::min(1.0f, startColor.g + 0.35f),
                     std::min(1.0f, startColor.b + 0.35f), 0.55f * startColor.a};
    for (int i = 0; i < ColumnSteps; ++i) {
        const auto k = static_cast<std::size_t>(i);
        AddQuad(out, left[k], right[k], right[k + 1], left[k + 1], startColor);
    }
    for (int i = 0; i < ColumnSteps; ++i) {
        const auto k = static_cast<std::size_t>(i);
        AddQuad(lit, coreLeft[k], coreRight[k], coreRight[k + 1], coreLeft[k + 1], core);
    }
    // A few drops falling beside the stream, once it is long enough to carry them.
    if (arc == 0 || length < 0.4f) return;
    const float now = static_cast<float>(Time::time());
    for (int i = 0; i < FlyingDrops; ++i) {
        const float phase = now * 1.7f + static_cast<float>(i) / FlyingDrops;
        const float p = phase - std::floor(phase);
        const float d = length * (0.15f + 0.8f * p);
        const Vector2 at = PathAt(d, arc);
        const float side = (i % 2 == 0 ? 1.0f : -1.0f) * width * (1.1f + 0.2f * p);
        AddDisc(drops, {at.x + side, at.y}, width * 0.2f, startColor);
    }
}

void PourStream::AddSplash(DrawTriangles& out) const {
    const FeelSettings::Pour& look = Feel::Settings().pour;
    if (look.splashDrops <= 0 || look.splashRadius <= 0) return;
    const float period = std::max(look.splashSeconds, 0.01f);
    const float now = static_cast<float>(Time::time()) / period;
    const float arc = look.streamArc * Outward();
    const Vector2 at = PathAt(origin.y - head.y, arc);
    // The receiver's liquid: the ripples spread on it and stay inside the glass.
    const Tube* receiver = movement ? movement->ReceivingTube() : nullptr;
    const TubeView* into = receiver ? receiver->tubeView : nullptr;
    const float room = into && into->waterSquare
                           ? std::abs(into->waterSquare->lossyScale().x) / 2 - width * 0.3f
                           : look.splashRadius * 2;
    const Color light{std::min(1.0f, startColor.r + 0.45f), std::min(1.0f, startColor.g + 0.45f),
                      std::min(1.0f, startColor.b + 0.45f), startColor.a};
    for (int ring = 0; ring < 2; ++ring) {
        const float phase = now * 0.5f + 0.5f * static_cast<float>(ring);
        const float p = phase - std::floor(phase);
        const float rx = std::min(width * 0.7f + (room - width * 0.7f) * p, room);
        if (rx <= 0) continue;
        AddRing(out, {at.x, at.y}, rx, rx * 0.22f, width * 0.22f,
                {light.r, light.g, light.b, 0.7f * (1 - p)});
    }
    // A crown of foam where the stream lands, and drops thrown up and out either side.
    AddDisc(out, {at.x, at.y + width * 0.1f}, width * 0.95f, startColor);
    AddDisc(out, {at.x, at.y + width * 0.25f}, width * 0.45f, light);
    for (int i = 0; i < look.splashDrops; ++i) {
        const float share = static_cast<float>(i) / static_cast<float>(look.splashDrops);
        const float phase = now + share;
        const float p = phase - std::floor(phase);
        const float side = (i % 2 == 0 ? 1.0f : -1.0f) * (0.45f + 0.55f * share);
        const Vector2 drop{at.x + side * look.splashRadius * 1.2f * p,
                           at.y + look.splashRadius * 4.5f * p * (1 - p)};
        AddDisc(out, drop, width * 0.42f * (1 - 0.45f * p), startColor);
    }
}

void PourStream::OnCloned(const CloneMap& map) {
    movement = map.Remap(movement);
    view = map.Remap(view);
}
