// The game's phase machine: counts finished games, levels up on a win, restarts the level, and
// tells the rest of the scene about every change.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "flow/GameState.h"
#include "framework/CallbackList.h"

class GameStateManager : public Component {
public:
    Orin::Core::CallbackList<> OnStateChanged;
    Orin::Core::CallbackList<> OnBeforeBeat;
    Orin::Core::CallbackList<> OnReset;
    Orin::Core::CallbackList<> OnUndo;

    GameState CurrentState() const { return currentState; }
    // A new value is stored, then OnStateChanged runs; a subscriber that throws puts the old
    // phase back before the error reaches the caller.
    void SetCurrentState(GameState value);

    bool WonFlag() const { return wonFlag; }
    bool RemovedObstacleFlag() const { return removedObstacleFlag; }
    float LastLevelProgress() const { return lastLevelProgress; }
    void SetLastLevelProgress(float value) { lastLevelProgress = value; }
    std::int32_t GameCountThisSession() const { return gameCountThisSession; }

    void SwitchToPrepare();
    void SwitchToBeat();
    void SwitchToOver(bool won);
    // The restart control: an interstitial chance, then OnResetGame when it closes.
    void ResetCurrentGame();
    void OnResetGame();
    void UndoLastStep();

private:
    GameState currentState = GameState::Prepare;
    bool wonFlag = false;
    bool removedObstacleFlag = false;
    float lastLevelProgress = 0;
    std::int32_t gameCountThisSession = 0;
};
