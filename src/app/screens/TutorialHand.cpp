#include "app/screens/TutorialHand.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/Color.h"
#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "playfield/layout/LevelDrawer.h"
#include "playfield/tube/Tube.h"
#include "playfield/tube/TubeMovement.h"
#include "playfield/tube/TubeView.h"
#include "puzzle/PouringRule.h"
#include "puzzle/Solver.h"

namespace {
constexpr float BobsPerSecond = 1.2f;
constexpr Color Skin{1, 0.86f, 0.74f, 1};
constexpr Color SkinShade{0.9f, 0.7f, 0.58f, 1};
constexpr Color Outline{0.2f, 0.16f, 0.2f, 0.9f};
constexpr Color Cuff{0.3f, 0.55f, 0.95f, 1};

void Rect(DrawTriangles& out, Vector2 centre, float w, float h, Color color) {
    const Vector2 a{centre.x - w / 2, centre.y - h / 2}, b{centre.x + w / 2, centre.y - h / 2},
        c{centre.x + w / 2, centre.y + h / 2}, d{centre.x - w / 2, centre.y + h / 2};
    for (const Vector2 p : {a, b, c, a, c, d}) out.vertices.push_back({p, color, {0, 0}});
}

void Disc(DrawTriangles& out, Vector2 centre, float radius, Color color) {
    constexpr int Segments = 16;
    for (int i = 0; i < Segments; ++i) {
        const float a0 = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / Segments;
        const float a1 = 2 * std::numbers::pi_v<float> * static_cast<float>(i + 1) / Segments;
        out.vertices.push_back({centre, color, {0, 0}});
        out.vertices.push_back(
            {{centre.x + radius * std::cos(a0), centre.y + radius * std::sin(a0)}, color, {0, 0}});
        out.vertices.push_back(
            {{centre.x + radius * std::cos(a1), centre.y + radius * std::sin(a1)}, color, {0, 0}});
    }
}

// A rounded bar: a rectangle with a disc at each end (vertical).
void Pill(DrawTriangles& out, Vector2 centre, float w, float h, Color color) {
    Rect(out, centre, w, std::max(h - w, 0.0f), color);
    Disc(out, {centre.x, centre.y - (h - w) / 2}, w / 2, color);
    Disc(out, {centre.x, centre.y + (h - w) / 2}, w / 2, color);
}

// The hand with its index finger pointing up at tip, the palm below it; s is the hand's size.
void Hand(DrawTriangles& out, Vector2 tip, float s, Color skin, Color shade, Color line) {
    const float pad = s * 0.04f;
    const auto shape = [&](bool outline) {
        const float grow = outline ? pad : 0;
        const Color fill = outline ? line : skin;
        const Color dark = outline ? line : shade;
        Pill(out, {tip.x, tip.y - s * 0.3f}, s * 0.22f + 2 * grow, s * 0.62f + 2 * grow, fill);
        Pill(out, {tip.x + s * 0.21f, tip.y - s * 0.58f}, s * 0.2f + 2 * grow, s * 0.34f + 2 * grow,
             dark);
        Pill(out, {tip.x + s * 0.4f, tip.y - s * 0.6f}, s * 0.19f + 2 * grow, s * 0.3f + 2 * grow,
             dark);
        Rect(out, {tip.x + s * 0.18f, tip.y - s * 0.82f}, s * 0.62f + 2 * grow,
             s * 0.42f + 2 * grow, fill);
        Pill(out, {tip.x - s * 0.16f, tip.y - s * 0.74f}, s * 0.18f + 2 * grow,
             s * 0.36f + 2 * grow, fill);
        if (!outline) Rect(out, {tip.x + s * 0.18f, tip.y - s * 1.12f}, s * 0.66f, s * 0.2f, Cuff);
    };
    shape(true);
    shape(false);
}
}  // namespace

Tube* TutorialHand::Target() const {
    if (!levelDrawer) return nullptr;
    const auto tubes = levelDrawer->ActiveTubes();
    if (tubes.empty()) return nullptr;
    Tube* lifted = TubeMovement::ActiveTube();
    if (aim == Aim::Receiver && lifted) {
        // Whichever tube the player lifted, point where it can pour.
        for (Tube* tube : tubes)
            if (tube != lifted && PouringRule::Decide(lifted->Model(), tube->Model()).accepted)
                return tube;
        return nullptr;
    }
    std::vector<SolverTube> live;
    for (const Tube* tube : tubes) {
        SolverTube& layers = live.emplace_back();
        for (const WaterData& layer : *tube->waterData())
            layers.push_back({layer.colorId, static_cast<std::int32_t>(layer.height)});
    }
    SolverOptions options;
    options.stateBudget = 20'000;  // the tutorial's levels are a pour or two deep
    const SolverResult result = Solver(options).Solve(live);
    if (result.moves.empty()) return nullptr;
    const SolverMove move = result.moves.front();
    const auto index = static_cast<std::size_t>(aim == Aim::Giver ? move.from : move.to);
    return index < tubes.size() ? tubes[index] : nullptr;
}

std::optional<Vector2> TutorialHand::Tip() const {
    const Tube* tube = Target();
    if (!tube) return std::nullopt;
    const Vector3 base = tube->gameObject().position();
    const float glass = std::max(TubeView::MaxWorldGlassHeight(), 2.5f);
    // Over the glass, tapping: the finger dips a little and comes back, about once a second.
    const float bob =
        0.18f * (0.5f + 0.5f * std::sin(time * 2 * std::numbers::pi_v<float> * BobsPerSecond));
    return Vector2{base.x + 0.1f, base.y + glass * 0.62f - bob};
}

void TutorialHand::Update() {
    // Left untouched, the finger finishes its dip and holds still until the next input.
    const Engine* engine = Engine::Current();
    if (engine && engine->DecorationsRest()) {
        // (A hair under a whole cycle counts as whole: the division rounds.)
        const float cycleEnd = std::ceil(time * BobsPerSecond - 1e-3f) / BobsPerSecond;
        time = std::min(time + Time::deltaTime(), cycleEnd);
        return;
    }
    time += Time::deltaTime();
}

void TutorialHand::OnDraw(DrawList& list) {
    const auto tip = Tip();
    if (!tip) return;
    DrawTriangles hand;
    Hand(hand, *tip, 1.1f, Skin, SkinShade, Outline);
    list.AddTriangles(std::move(hand), SortingOrder);
}
