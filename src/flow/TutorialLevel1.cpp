#include "flow/TutorialLevel1.h"

#include <stdexcept>

#include "engine/GameObject.h"
#include "flow/Entry.h"
#include "flow/GameStateManager.h"

void TutorialLevel1::Start() {
    Entry* entry = Entry::Instance();
    if (!entry || !entry->gameStateManager)
        throw std::logic_error("TutorialLevel1 needs the scene root and its state manager");
    GameStateManager* states = entry->gameStateManager;
    stateChanged = states->OnStateChanged.Subscribe([this, states] {
        if (states->CurrentState() != GameState::Over || !states->WonFlag()) return;
        stateChanged.Reset();
        gameObject().Hide();
    });
}

void TutorialLevel1::OnDestroy() {
    stateChanged.Reset();
}
