#include "flow/VictoryDetector.h"

#include "flow/Entry.h"
#include "flow/GameStateManager.h"
#include "playfield/layout/LevelDrawer.h"
#include "playfield/tube/Tube.h"
#include "playfield/tube/TubeMovement.h"

bool VictoryDetector::IsSolvedAndAtRest() const {
    if (!levelDrawer) return false;
    for (const Tube* tube : levelDrawer->ActiveTubes()) {
        const bool sorted = tube->ColorCount() == 0 || tube->Model().IsComplete();
        if (!sorted) return false;
        if (tube->tubeMovement && tube->tubeMovement->State() != TubeMovementState::Idle)
            return false;
    }
    return true;
}

void VictoryDetector::OnAfterUpdate() {
    Entry* entry = Entry::Instance();
    if (!entry || !entry->gameStateManager) return;
    GameStateManager& manager = *entry->gameStateManager;
    if (manager.CurrentState() != GameState::Beat) return;
    if (IsSolvedAndAtRest()) manager.SwitchToOver(true);
}
