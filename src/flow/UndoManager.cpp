#include "flow/UndoManager.h"

#include <stdexcept>

#include "flow/LevelSpawner.h"
#include "playfield/tube/Tube.h"
#include "playfield/tube/TubeMovement.h"
#include "playfield/tube/TubeView.h"

void UndoManager::Awake() {
    if (!levelSpawner) throw std::logic_error("UndoManager needs the level spawner");
    spawned = levelSpawner->OnSpawnedLevelEntry.Subscribe([this] { undoSteps.clear(); });
}

void UndoManager::OnDestroy() {
    spawned.Reset();
}

void UndoManager::RegisterStep(const UndoStep& undoStep) {
    undoSteps.push_back(undoStep);
}

bool UndoManager::TryPerformingUndo() {
    if (undoSteps.empty()) return false;
    const UndoStep step = undoSteps.back();
    undoSteps.pop_back();
    Tube& giver = *step.givedTube;
    Tube& receiver = *step.receivedTube;
    // Last step first, so the receiver's top is the liquid of this very pour.
    const std::int32_t color = receiver.TopColorId();
    const auto amount = static_cast<float>(step.amount);
    receiver.tubeView->RemoveWater(amount);
    giver.tubeView->AddWater(color, amount);
    receiver.SetCurrentWaterHeight(receiver.CurrentWaterHeight() - step.amount);
    giver.SetCurrentWaterHeight(giver.CurrentWaterHeight() + step.amount);
    receiver.tubeView->RoundLastWaterSegment();
    giver.tubeView->RoundLastWaterSegment();
    receiver.tubeMovement->UpdateCompleteStatus();
    giver.tubeMovement->UpdateCompleteStatus();
    return true;
}
