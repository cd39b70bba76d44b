#include "playfield/tube/TubeTemplate.h"

#include <string>

#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/Feel.h"
#include "engine/GameObject.h"
#include "engine/QuadRenderer.h"
#include "engine/Scene.h"
#include "engine/SortingGroup.h"
#include "engine/SpriteMask.h"
#include "playfield/tube/PourStream.h"
#include "playfield/tube/Tube.h"
#include "playfield/tube/TubeMovement.h"
#include "playfield/tube/TubeTickView.h"
#include "playfield/tube/TubeView.h"
#include "playfield/tube/WaterWave.h"

namespace {
// The glass's press area: a little wider and taller than the tallest configured glass.
constexpr float PressWidthFactor = 1.1f;
constexpr float PressHeight = 5;
constexpr float TickHeightAboveBase = 5;
constexpr float WaveStripHeight = 0.5f;

// A wobble of the glass (not of the liquid, which stays level) by the feel settings; none with
// reduced motion. A wobble still running is put at its end first.
void ShakeGlass(GameObject* glass) {
    Engine* engine = Engine::Current();
    if (!glass || !engine) return;
    engine->Tweens().Kill(*glass, true);
    if (Feel::ReduceMotion()) return;
    const FeelSettings::Shake& look = Feel::Settings().refusedShake;
    engine->Tweens().ShakeRotation(*glass, look.seconds, look.degrees, look.vibrato, 30);
}

void StopShakingGlass(GameObject* glass) {
    if (Engine* engine = Engine::Current(); engine && glass) engine->Tweens().Kill(*glass, true);
}

// The template's pieces as the steps below make them, for the steps that wire them.
struct Parts {
    GameObject* root = nullptr;
    Tube* tube = nullptr;
    TubeMovement* movement = nullptr;
    TubeView* view = nullptr;
    PourStream* stream = nullptr;
    TubeTickView* tickView = nullptr;
    SortingGroup* group = nullptr;

    GameObject* glass = nullptr;
    GameObject* glassRoot = nullptr;
    GameObject* bottom = nullptr;
    GameObject* mid = nullptr;
    GameObject* top = nullptr;
    GameObject* topLeft = nullptr;
    GameObject* topRight = nullptr;
    GameObject* bottomRight = nullptr;
    GameObject* bottomLeft = nullptr;
    GameObject* visual = nullptr;
    QuadRenderer* picture = nullptr;
    SpriteMask* mask = nullptr;

    GameObject* square = nullptr;
    Collider2D* squareCollider = nullptr;
    WaterWave* wave = nullptr;
    Collider2D* fixedCollider = nullptr;

    GameObject* tick = nullptr;
};

// The hidden root with the tube's own components and its press area.
void AddTubeComponents(Scene& scene, GameObject* parent, const PlayfieldSettings& settings,
                       Parts& parts) {
    GameObject& root = scene.Create("Tube", parent);
    root.Hide();
    parts.root = &root;
    parts.tube = &root.Add<Tube>();
    parts.movement = &root.Add<TubeMovement>();
    parts.view = &root.Add<TubeView>();
    parts.stream = &root.Add<PourStream>();
    parts.tickView = &root.Add<TubeTickView>();
    parts.group = &root.Add<SortingGroup>();
    auto& press = root.Add<Collider2D>();
    press.SetBox({0, PressHeight / 2}, {settings.drawer.tubeWidth * PressWidthFactor, PressHeight});
}

// The glass that tilts: its three masked parts, the four corner markers and the picture with the
// mask the liquid is cut to.
void BuildGlass(Parts& parts) {
    GameObject& glass = parts.root->CreateChild("Glass");
    GameObject& glassRoot = glass.CreateChild("GlassRoot");
    parts.glass = &glass;
    parts.glassRoot = &glassRoot;
    parts.bottom = &glassRoot.CreateChild("Bottom");
    parts.mid = &glassRoot.CreateChild("Mid");
    parts.top = &glassRoot.CreateChild("Top");
    for (GameObject* piece : {parts.bottom, parts.mid, parts.top}) piece->Add<SpriteMask>();
    parts.topLeft = &glassRoot.CreateChild("TopLeft");
    parts.topRight = &glassRoot.CreateChild("TopRight");
    parts.bottomRight = &glassRoot.CreateChild("BottomRight");
    parts.bottomLeft = &glassRoot.CreateChild("BottomLeft");
    parts.visual = &glassRoot.CreateChild("Visual");
    parts.picture = &parts.visual->Add<QuadRenderer>();
    parts.picture->color = {1, 1, 1, 0.35f};
    parts.mask = &parts.visual->Add<SpriteMask>();
}

// The liquid, which stays level: one rectangle per layer and the wave strip, both cut to the
// glass's mask, and the two colliders the stream hits.
void BuildWater(const PlayfieldSettings& settings, Parts& parts) {
    GameObject& water = parts.root->CreateChild("Water");
    parts.square = &water.CreateChild("WaterSquare");
    parts.squareCollider = &parts.square->Add<Collider2D>();
    for (int i = 0; i < settings.tube.segmentCount; ++i) {
        GameObject& segment = water.CreateChild("Segment" + std::to_string(i));
        auto& renderer = segment.Add<QuadRenderer>();
        renderer.clipMask = parts.mask;
        parts.view->waterSegmentSquares.push_back(&renderer);
        segment.Hide();
    }
    GameObject& waveObject = water.CreateChild("Wave");
    parts.wave = &waveObject.Add<WaterWave>();
    auto& waveRenderer = waveObject.Add<QuadRenderer>();
    waveRenderer.size = {0, WaveStripHeight};
    waveRenderer.clipMask = parts.mask;
    parts.wave->spriteRenderer = &waveRenderer;
    waveObject.SetLocalScale({1, 0, 1});
    GameObject& fixedWater = water.CreateChild("FixedWater");
    parts.fixedCollider = &fixedWater.Add<Collider2D>();
    parts.fixedCollider->SetBox({0, settings.tube.bottomWorldHeight + 0.5f},
                                {settings.drawer.tubeWidth, 1});
}

// The tick over a completed tube, hidden until then.
void BuildTick(Parts& parts) {
    GameObject& tick = parts.root->CreateChild("Tick");
    auto& renderer = tick.Add<QuadRenderer>();
    renderer.sprite = "tick";
    renderer.size = {0.5f, 0.5f};
    tick.SetLocalPosition({0, TickHeightAboveBase, 0});
    tick.Hide();
    parts.tick = &tick;
}

void WireMovement(Parts& parts) {
    TubeMovement& movement = *parts.movement;
    movement.tube = parts.tube;
    movement.tubeView = parts.view;
    movement.glass = parts.glass;
    movement.waterWave = parts.wave;
    movement.sortingGroup = parts.group;
    movement.fixedWaterCollider = parts.fixedCollider;
    movement.waterSqureCollider = parts.squareCollider;
    // The stream starts and stops with the pour; the shake wobbles the glass's own root, which
    // neither the lift nor the tilt moves.
    movement.bindEvents = [](TubeMovement& m) {
        GameObject* wobbles = m.tubeView ? m.tubeView->glassRoot : nullptr;
        m.startShakingDelegate.Bind([wobbles] { ShakeGlass(wobbles); });
        m.stopShakingDelegate.Bind([wobbles] { StopShakingGlass(wobbles); });
        PourStream* pour = m.gameObject().Get<PourStream>();
        if (!pour) return;
        m.onStartedGivingWater.Bind([pour] { pour->Play(); });
        m.onFinishedGivingWater.Bind([pour] { pour->Stop(); });
    };
}

void WireView(const PlayfieldSettings& settings, Parts& parts) {
    TubeView& view = *parts.view;
    view.tube = parts.tube;
    view.glassRoot = parts.glassRoot;
    view.bottomSprite = parts.bottom;
    view.midSprite = parts.mid;
    view.topSprite = parts.top;
    view.normalTopLeft = parts.topLeft;
    view.normalTopRight = parts.topRight;
    view.normalBottomRight = parts.bottomRight;
    view.normalBottomLeft = parts.bottomLeft;
    view.bottomWorldHeight = settings.tube.bottomWorldHeight;
    view.midNormalWorldHeight = settings.tube.midNormalWorldHeight;
    view.topWorldHeight = settings.tube.topWorldHeight;
    view.waterWave = parts.wave;
    view.waterSquare = parts.square;
    view.newVisualRoot = parts.visual;
    view.newVisualView = parts.picture;
    view.newVisualMask = parts.mask;
    view.pouringParticleSystem = parts.stream;
}

void WireStreamAndTick(const PlayfieldSettings& settings, Parts& parts) {
    parts.stream->movement = parts.movement;
    parts.stream->view = parts.view;
    parts.stream->fallSpeed = settings.tube.streamFallSpeed;
    parts.stream->width = settings.tube.streamWidth;
    parts.tickView->tube = parts.tube;
    parts.tickView->tick = parts.tick;
}
}  // namespace

Tube& TubeTemplate::Build(Scene& scene, GameObject* parent, const PlayfieldSettings& settings) {
    Parts parts;
    AddTubeComponents(scene, parent, settings, parts);
    BuildGlass(parts);
    BuildWater(settings, parts);
    BuildTick(parts);
    parts.tube->tubeView = parts.view;
    parts.tube->tubeMovement = parts.movement;
    WireMovement(parts);
    WireView(settings, parts);
    WireStreamAndTick(settings, parts);
    return *parts.tube;
}
