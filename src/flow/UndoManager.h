// Records every pour of the current level and pours the last one back at once.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "flow/UndoStep.h"
#include "framework/CallbackList.h"

class LevelSpawner;

class UndoManager : public Component {
public:
    // Set by the scene assembly; the history is cleared on each of its spawns.
    LevelSpawner* levelSpawner = nullptr;

    void RegisterStep(const UndoStep& undoStep);
    bool TryPerformingUndo();
    const std::vector<UndoStep>& UndoSteps() const { return undoSteps; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<UndoStep> undoSteps;
    Orin::Core::Subscription spawned;
};
