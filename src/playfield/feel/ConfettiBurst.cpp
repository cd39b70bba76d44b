#include "playfield/feel/ConfettiBurst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "components/GeneralPool.h"
#include "cosmetics/ColorManager.h"
#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/Feel.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "playfield/feel/ConfettiPiece.h"

namespace {
using Orin::Core::Architecture::Pool::GeneralPool;

constexpr float Radians = std::numbers::pi_v<float> / 180;
constexpr float FadeShare = 0.25f;  // the last share of a piece's life, in which it fades

struct View {
    float left, right, top, bottom;
};

View WorldView() {
    View view{-3, 3, 5, -5};
    Engine* engine = Engine::Current();
    if (!engine || Screen::width() <= 0 || Screen::height() <= 0) return view;
    const CameraView& camera = engine->Camera();
    const Vector2 topLeft = camera.ScreenToWorld({0, 0}, Screen::width(), Screen::height());
    const Vector2 bottomRight = camera.ScreenToWorld(
        {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
        Screen::width(), Screen::height());
    return {topLeft.x, bottomRight.x, topLeft.y, bottomRight.y};
}
}  // namespace

void ConfettiBurst::Awake() {
    if (prototype)
        if (GeneralPool* pool = GeneralPool::Application()) pool->TryPushPrototype(*prototype);
}

float ConfettiBurst::Random(float min, float max) {
    // Our own xorshift, so a burst leaves the game's shared random source alone.
    rng ^= rng << 13;
    rng ^= rng >> 17;
    rng ^= rng << 5;
    return min + (max - min) * static_cast<float>(rng >> 8) / 16777216.0f;
}

void ConfettiBurst::Burst() {
    if (Feel::ReduceMotion() || !prototype) return;
    // Nothing but a look: a backend that draws nothing (the bot, the benchmarks) skips it.
    if (Engine* engine = Engine::Current(); !engine || !engine->Platform().Draws()) return;
    GeneralPool* pool = GeneralPool::Application();
    if (!pool) return;
    pool->TryPushPrototype(*prototype);
    takenFrom = pool;
    const int count = Feel::Settings().confetti.count;
    if (count <= 0) return;
    ++bursts;
    live.reserve(live.size() + static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto& piece =
            static_cast<ConfettiPiece&>(pool->TakeInstance(prototype->PrototypeId(), true));
        Launch(piece, static_cast<std::size_t>(i));
        live.push_back(&piece);
    }
}

void ConfettiBurst::Launch(ConfettiPiece& piece, std::size_t index) {
    const FeelSettings::Confetti& look = Feel::Settings().confetti;
    const View view = WorldView();
    // Every other piece from the left cannon; each fires up, tilted towards the middle.
    const bool left = index % 2 == 0;
    const float height = view.top - view.bottom;
    const float mouth = view.bottom + look.cannonHeight * height;
    piece.position = {left ? view.left : view.right, mouth + Random(-0.02f, 0.02f) * height};
    const float aim = (look.aimDegrees + Random(-look.spreadDegrees, look.spreadDegrees)) * Radians;
    const float speed = Random(look.speedMin, look.speedMax);
    piece.velocity = {(left ? 1.0f : -1.0f) * std::sin(aim) * speed, std::cos(aim) * speed};
    piece.angle = Random(0, 360);
    piece.spin = Random(-look.spinDegrees, look.spinDegrees);
    piece.flutter = Random(0, 2 * std::numbers::pi_v<float>);
    piece.age = 0;
    piece.life = look.seconds * Random(0.6f, 1.0f);
    if (colorManager && !colorManager->colors.empty()) {
        const std::size_t colours = colorManager->colors.size();
        piece.color = colorManager->GetColor(static_cast<int>(index % colours));
    } else {
        piece.color = {1, 1, 1, 1};
    }
}

void ConfettiBurst::Update() {
    if (live.empty()) return;
    const FeelSettings::Confetti& look = Feel::Settings().confetti;
    const float dt = Time::deltaTime();
    const float keep = std::max(0.0f, 1 - look.drag * dt);
    const float bottom = WorldView().bottom - look.size;
    std::erase_if(live, [&](ConfettiPiece* piece) {
        piece->age += dt;
        piece->velocity.y -= look.gravity * dt;
        piece->velocity = piece->velocity * keep;
        piece->position = piece->position + piece->velocity * dt;
        piece->angle += piece->spin * dt;
        piece->flutter += 7 * dt;
        if (piece->age < piece->life && piece->position.y > bottom) return false;
        piece->TryReturnToPoolAndDeactivate();
        return true;
    });
}

void ConfettiBurst::OnDraw(DrawList& list) {
    if (live.empty()) return;
    const float size = Feel::Settings().confetti.size;
    DrawTriangles triangles;
    triangles.vertices.reserve(live.size() * 6);
    for (const ConfettiPiece* piece : live) {
        const float fade =
            std::clamp((piece->life - piece->age) / (FadeShare * piece->life), 0.0f, 1.0f);
        // Paper turning over: its width swings through its edge; lit full face on, darker as it
        // turns, and its back a shade darker still, one long edge in shadow.
        const float turn = std::cos(piece->flutter);
        const float light = turn >= 0 ? 1.0f : 0.78f;
        const float edgeShade = 0.62f + 0.38f * std::fabs(turn);
        Color lit = piece->color;
        lit = {lit.r * light, lit.g * light, lit.b * light, lit.a * fade};
        const Color shaded{lit.r * edgeShade, lit.g * edgeShade, lit.b * edgeShade, lit.a};
        const float halfW = size * 0.5f * (0.2f + 0.8f * std::fabs(turn));
        const float halfH = size * 0.25f;
        const float c = std::cos(piece->angle * Radians);
        const float s = std::sin(piece->angle * Radians);
        const auto corner = [&](float x, float y) {
            return Vector2{piece->position.x + x * c - y * s, piece->position.y + x * s + y * c};
        };
        const Vector2 a = corner(-halfW, -halfH), b = corner(halfW, -halfH),
                      d = corner(halfW, halfH), e = corner(-halfW, halfH);
        for (const auto& [p, shade] :
             {std::pair{a, shaded}, {b, shaded}, {d, lit}, {a, shaded}, {d, lit}, {e, lit}})
            triangles.vertices.push_back({p, shade, {}});
    }
    list.AddTriangles(std::move(triangles), sortingOrder);
}

void ConfettiBurst::ReturnAll() {
    // A scene going away takes its pool first (with the root); then there is nothing to return.
    if (takenFrom && takenFrom == GeneralPool::Application())
        for (ConfettiPiece* piece : live) piece->TryReturnToPoolAndDeactivate();
    live.clear();
}
