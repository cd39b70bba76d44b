// Re-raises the game's phase changes as scene events for the scene's bindings.
#pragma once

#include "engine/Component.h"
#include "framework/CallbackList.h"
#include "framework/SceneEvent.h"

class GameStateEvents : public Component {
public:
    Orin::Core::SceneEvent onStateChanged;
    Orin::Core::SceneEvent onPrepare;
    Orin::Core::SceneEvent onBeat;
    Orin::Core::SceneEvent onOver;
    Orin::Core::SceneEvent onWon;
    Orin::Core::SceneEvent onLost;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleStateChanged();

    Orin::Core::Subscription stateChanged;
};
