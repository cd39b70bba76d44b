#include "flow/LevelCompleteCountdown.h"

#include <stdexcept>

#include "engine/Time.h"
#include "flow/GameStateManager.h"

void LevelCompleteCountdown::Awake() {
    if (!gameStateManager) throw std::logic_error("LevelCompleteCountdown needs the state manager");
    stateChanged = gameStateManager->OnStateChanged.Subscribe([this] { HandleStateChanged(); });
}

void LevelCompleteCountdown::HandleStateChanged() {
    const bool won =
        gameStateManager->CurrentState() == GameState::Over && gameStateManager->WonFlag();
    counting = won;
    currentTime = won ? countDownTime : 0;
}

void LevelCompleteCountdown::Update() {
    if (!counting) return;
    currentTime -= Time::deltaTime();
    if (currentTime > 0) return;
    counting = false;
    if (timeOut) timeOut();
}

void LevelCompleteCountdown::OnDestroy() {
    stateChanged.Reset();
}
