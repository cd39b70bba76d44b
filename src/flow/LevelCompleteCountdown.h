// Counts down after a won level (2 s by default, game time) and then runs what the assembly set:
// the win screen for now; the rating prompt's decision takes this place when it is wired.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "framework/CallbackList.h"

class GameStateManager;

class LevelCompleteCountdown : public Component {
public:
    float countDownTime = 2;
    GameStateManager* gameStateManager = nullptr;
    std::function<void()> timeOut;

    bool Counting() const { return counting; }
    float CurrentTime() const { return currentTime; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void HandleStateChanged();

    Orin::Core::Subscription stateChanged;
    bool counting = false;
    float currentTime = 0;
};
