#include "playfield/layout/LevelDrawer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "playfield/PlayfieldContext.h"
#include "playfield/tube/PourTuning.h"
#include "playfield/tube/Tube.h"
#include "playfield/tube/TubeMovement.h"
#include "playfield/tube/TubeView.h"
#include "puzzle/LevelEntry.h"

void LevelDrawer::Awake() {
    if (tubeProtoype) tubeProtoype->gameObject().Hide();
    PlayfieldContext* context = PlayfieldContext::Instance();
    if (!context || !context->levelSpawned) return;
    if (const LevelEntry* level = context->CurrentLevelEntry()) DrawLevel(*level);
    spawned = context->levelSpawned->Subscribe([this, context] {
        if (const LevelEntry* level = context->CurrentLevelEntry()) DrawLevel(*level);
    });
}

void LevelDrawer::Update() {
    // A new lift from the remote service spaces the rows anew, once every tube is at rest.
    if (activeTubes.empty() || LiftedRowPitch() == placedPitch) return;
    if (TubeMovement::IsTransfering() || TubeMovement::ActiveTube()) return;
    for (const Tube* tube : activeTubes)
        if (tube->tubeMovement && tube->tubeMovement->State() != TubeMovementState::Idle) return;
    PlaceTubes();
}

void LevelDrawer::OnDestroy() {
    spawned.Reset();
}

void LevelDrawer::DrawLevel(const LevelEntry& levelEntry) {
    ++drawCount;
    DestroyAllActiveTubes();
    TubeView::SetMaxWorldGlassHeight(0);
    if (Tube* lifted = TubeMovement::ActiveTube())
        if (lifted->tubeMovement) lifted->tubeMovement->BecomeIdleImmediately();
    CreateTubes(levelEntry.tubes);
    PlaceTubes();
    SetPlayfieldPosY();
}

void LevelDrawer::CreateTubes(const std::vector<TubeData>& tubeData) {
    activeTubes.clear();
    for (const TubeData& data : tubeData) SpawnNewTube().SetInitialData(data);
}

Tube& LevelDrawer::CopyTemplate() {
    GameObject* parent = gameObject().parent();
    GameObject& copy = gameObject().scene().Instantiate(tubeProtoype->gameObject(), parent);
    Tube* tube = copy.Get<Tube>();
    if (!tube) throw std::logic_error("the tube template has no Tube component");
    return *tube;
}

Tube& LevelDrawer::SpawnNewTube() {
    Tube& tube = CopyTemplate();
    activeTubes.push_back(&tube);
    tube.gameObject().Show();
    tube.SetTubeId(static_cast<int>(activeTubes.size()));
    return tube;
}

void LevelDrawer::AddEmptyTube() {
    CreateEmptyTube();
    PlaceTubes();
    SetPlayfieldPosY();
}

Tube& LevelDrawer::CreateEmptyTube() {
    Tube& tube = SpawnerNewTubeWhenOnClickAddTube();
    TubeData empty;
    empty.SetMaxInitialHeight(0);
    tube.SetInitialData(empty);
    return tube;
}

Tube& LevelDrawer::SpawnerNewTubeWhenOnClickAddTube() {
    const int count = static_cast<int>(activeTubes.size());
    if (count <= MaxSingleRowTubeCount) return SpawnNewTube();
    Tube& tube = CopyTemplate();
    if (count % 2 == 1 && tubeCount_Third == 0)
        activeTubes.insert(activeTubes.begin() + count / 2, &tube);
    else
        activeTubes.push_back(&tube);
    tube.gameObject().Show();
    tube.SetTubeId(static_cast<int>(activeTubes.size()));
    return tube;
}

void LevelDrawer::DistributeTubesToRows(int n) {
    tubeCount_Upper = 0;
    if (n <= MaxSingleRowTubeCount) {
        tubeCount_Under = n;
    } else {
        tubeCount_Under = n > 13 ? 6 : n / 2;
        tubeCount_Upper = std::min(n - tubeCount_Under, 6);
    }
    // Also empties a third row left from a larger level.
    tubeCount_Third = std::max(0, n - 12);
}

float LevelDrawer::CalculatTubeSpacing(int k) const {
    if (k <= 1) return tubeMaxSpacing;
    const float spacing =
        (playfieldWidth - tubeWidth * static_cast<float>(k)) / static_cast<float>(k - 1);
    return std::min(spacing, tubeMaxSpacing);
}

std::vector<float> LevelDrawer::CalculateTubePosXs(int k) const {
    const float pitch = CalculatTubeSpacing(k) + tubeWidth;
    const int count = std::max(k, 1);
    std::vector<float> xs;
    xs.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        xs.push_back(-pitch * static_cast<float>(count - 1) / 2 + pitch * static_cast<float>(i));
    return xs;
}

float LevelDrawer::LiftedRowPitch() {
    const float glass = TubeView::MaxWorldGlassHeight();
    return glass * (1 + std::max(PourTuning::Current().lifUpFactor, 0.0f)) + LiftClearance;
}

float LevelDrawer::TopRowY() const {
    return tubeCount_Third > 0 ? thirdRowY : tubeCount_Upper > 0 ? upperRowY : 0;
}

void LevelDrawer::PlaceTubes() {
    const int count = static_cast<int>(activeTubes.size());
    DistributeTubesToRows(count);
    tubePosXs_Under = CalculateTubePosXs(tubeCount_Under);
    tubePosXs_Upper = CalculateTubePosXs(tubeCount_Upper);
    tubePosXs_Third = CalculateTubePosXs(tubeCount_Third);
    // A lifted tube must not rise over the glass above it: there a press meant for the upper
    // glass would put the lifted one down.
    const float pitch = LiftedRowPitch();
    placedPitch = pitch;
    upperRowY = std::max(upperTubePosY, pitch);
    thirdRowY = upperRowY + std::max(thirdTubePosY - upperTubePosY, pitch);
    if (PlayfieldContext* context = PlayfieldContext::Instance()) context->topRowY = TopRowY();
    const int upperEnd = count - tubeCount_Third;
    for (int i = 0; i < count; ++i) {
        Tube& tube = *activeTubes[static_cast<std::size_t>(i)];
        if (i < tubeCount_Under)
            PlaceTube(tube, tubePosXs_Under[static_cast<std::size_t>(i)], 0);
        else if (i < upperEnd)
            PlaceTube(tube, tubePosXs_Upper[static_cast<std::size_t>(i - tubeCount_Under)],
                      upperRowY);
        else
            PlaceTube(tube, tubePosXs_Third[static_cast<std::size_t>(i - upperEnd)], thirdRowY);
    }
}

void LevelDrawer::PlaceTube(Tube& tube, float posX, float posY) {
    tube.gameObject().SetLocalPosition({posX, posY, 0});
    if (tube.tubeMovement) tube.tubeMovement->SaveInitialPosition();
    // The press area is the glass, a little over its rim: no higher, or it would reach the row
    // above a lifted tube.
    if (auto* press = tube.gameObject().Get<Collider2D>()) {
        const float height = std::max(TubeView::MaxWorldGlassHeight(), 1.0f) + PressOverRim;
        const Vector2 size = press->Size();
        press->SetBox({0, height / 2}, {size.x, height});
    }
}

void LevelDrawer::SetPlayfieldPosY() {
    if (!playfieldTransform) return;
    Vector3 p = playfieldTransform->localPosition();
    if (tubeCount_Third > 0)
        p.y = playFieldPosY_ThreeRow;
    else if (tubeCount_Upper > 0)
        p.y = playFieldPosY_TwoRow;
    else
        p.y = playFieldPosY_OneRow;
    playfieldTransform->SetLocalPosition(p);
}

void LevelDrawer::DestroyAllActiveTubes() {
    for (Tube* tube : activeTubes) tube->gameObject().Destroy();
    activeTubes.clear();
}
