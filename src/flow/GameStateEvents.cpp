#include "flow/GameStateEvents.h"

#include <stdexcept>

#include "flow/Entry.h"
#include "flow/GameStateManager.h"

void GameStateEvents::OnEnable() {
    Entry* entry = Entry::Instance();
    if (!entry) {
        // Enabled before the root exists: there is nothing to listen to.
        SetEnabled(false);
        return;
    }
    if (!entry->gameStateManager) throw std::logic_error("GameStateEvents needs a game state");
    stateChanged =
        entry->gameStateManager->OnStateChanged.Subscribe([this] { HandleStateChanged(); });
}

void GameStateEvents::OnDisable() {
    if (Entry::Instance()) stateChanged.Reset();
}

void GameStateEvents::HandleStateChanged() {
    const GameStateManager& manager = *Entry::Instance()->gameStateManager;
    onStateChanged.Invoke();
    switch (manager.CurrentState()) {
        case GameState::Prepare:
            onPrepare.Invoke();
            break;
        case GameState::Beat:
            onBeat.Invoke();
            break;
        case GameState::Over:
            onOver.Invoke();
            if (manager.WonFlag())
                onWon.Invoke();
            else
                onLost.Invoke();
            break;
        default:
            throw std::logic_error("not implemented");
    }
}
