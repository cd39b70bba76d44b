#include "playfield/tube/TubeTemplate.h"

#include <string>

#include "engine/Collider2D.h"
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
}  // namespace

Tube& TubeTemplate::Build(Scene& scene, GameObject* parent, const PlayfieldSettings& settings) {
    GameObject& root = scene.Create("Tube", parent);
    root.Hide();
    auto& tube = root.Add<Tube>();
    auto& movement = root.Add<TubeMovement>();
    auto& view = root.Add<TubeView>();
    auto& stream = root.Add<PourStream>();
    auto& tickView = root.Add<TubeTickView>();
    auto& group = root.Add<SortingGroup>();
    auto& press = root.Add<Collider2D>();
    press.SetBox({0, PressHeight / 2}, {settings.drawer.tubeWidth * PressWidthFactor, PressHeight});

    GameObject& glass = root.CreateChild("Glass");
    GameObject& glassRoot = glass.CreateChild("GlassRoot");
    GameObject& bottom = glassRoot.CreateChild("Bottom");
    GameObject& mid = glassRoot.CreateChild("Mid");
    GameObject& top = glassRoot.CreateChild("Top");
    for (GameObject* piece : {&bottom, &mid, &top}) piece->Add<SpriteMask>();
    GameObject& topLeft = glassRoot.CreateChild("TopLeft");
    GameObject& topRight = glassRoot.CreateChild("TopRight");
    GameObject& bottomRight = glassRoot.CreateChild("BottomRight");
    GameObject& bottomLeft = glassRoot.CreateChild("BottomLeft");
    GameObject& visual = glassRoot.CreateChild("Visual");
    auto& picture = visual.Add<QuadRenderer>();
    picture.color = {1, 1, 1, 0.35f};
    auto& mask = visual.Add<SpriteMask>();

    GameObject& water = root.CreateChild("Water");
    GameObject& square = water.CreateChild("WaterSquare");
    auto& squareCollider = square.Add<Collider2D>();
    for (int i = 0; i < settings.tube.segmentCount; ++i) {
        GameObject& segment = water.CreateChild("Segment" + std::to_string(i));
        auto& renderer = segment.Add<QuadRenderer>();
        renderer.clipMask = &mask;
        view.waterSegmentSquares.push_back(&renderer);
        segment.Hide();
    }
    GameObject& waveObject = water.CreateChild("Wave");
    auto& wave = waveObject.Add<WaterWave>();
    auto& waveRenderer = waveObject.Add<QuadRenderer>();
    waveRenderer.size = {0, WaveStripHeight};
    waveRenderer.clipMask = &mask;
    wave.spriteRenderer = &waveRenderer;
    waveObject.SetLocalScale({1, 0, 1});
    GameObject& fixedWater = water.CreateChild("FixedWater");
    auto& fixedCollider = fixedWater.Add<Collider2D>();
    fixedCollider.SetBox({0, settings.tube.bottomWorldHeight + 0.5f},
                         {settings.drawer.tubeWidth, 1});

    GameObject& tick = root.CreateChild("Tick");
    auto& tickRenderer = tick.Add<QuadRenderer>();
    tickRenderer.sprite = "tick";
    tickRenderer.size = {0.5f, 0.5f};
    tick.SetLocalPosition({0, TickHeightAboveBase, 0});
    tick.Hide();

    tube.tubeView = &view;
    tube.tubeMovement = &movement;

    movement.tube = &tube;
    movement.tubeView = &view;
    movement.glass = &glass;
    movement.waterWave = &wave;
    movement.sortingGroup = &group;
    movement.fixedWaterCollider = &fixedCollider;
    movement.waterSqureCollider = &squareCollider;
    movement.bindEvents = [](TubeMovement& m) {
        PourStream* pour = m.gameObject().Get<PourStream>();
        if (!pour) return;
        m.onStartedGivingWater.Bind([pour] { pour->Play(); });
        m.onFinishedGivingWater.Bind([pour] { pour->Stop(); });
    };

    view.tube = &tube;
    view.glassRoot = &glassRoot;
    view.bottomSprite = &bottom;
    view.midSprite = &mid;
    view.topSprite = &top;
    view.normalTopLeft = &topLeft;
    view.normalTopRight = &topRight;
    view.normalBottomRight = &bottomRight;
    view.normalBottomLeft = &bottomLeft;
    view.bottomWorldHeight = settings.tube.bottomWorldHeight;
    view.midNormalWorldHeight = settings.tube.midNormalWorldHeight;
    view.topWorldHeight = settings.tube.topWorldHeight;
    view.waterWave = &wave;
    view.waterSquare = &square;
    view.newVisualRoot = &visual;
    view.newVisualView = &picture;
    view.newVisualMask = &mask;
    view.pouringParticleSystem = &stream;

    stream.movement = &movement;
    stream.view = &view;
    stream.fallSpeed = settings.tube.streamFallSpeed;
    stream.width = settings.tube.streamWidth;

    tickView.tube = &tube;
    tickView.tick = &tick;
    return tube;
}
