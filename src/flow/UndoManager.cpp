#include "flow/UndoManager.h"

#include <stdexcept>

#include "flow/LevelSpawner.h"
#include "playfield/tube/Tube.h"
#include "playfield/tube/TubeMovement.h"
#include "playfield/tube/TubeView.h"
#include "puzzle/PouringRule.h"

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
    PouringRule::Undo(giver.Model(), giver.tubeView->Layers(), receiver.Model(),
                      receiver.tubeView->Layers(), step.amount);
    receiver.tubeView->UpdatePouringParticleColor();
    giver.tubeView->UpdatePouringParticleColor();
    receiver.tubeMovement->UpdateCompleteStatus();
    giver.tubeMovement->UpdateCompleteStatus();
    return true;
}
