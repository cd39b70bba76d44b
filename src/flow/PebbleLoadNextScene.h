// The splash scene's loader: waits its delay, then loads the gameplay scene in the background.
#pragma once

#include "engine/Component.h"
#include "framework/CallbackList.h"
#include "framework/RunContext.h"
#include "framework/SceneEvent.h"

// What PebbleLoadNextScene keeps for the whole run, in the run context.
struct PebbleLoadNextSceneRun {
    bool finishedLoading = true;
};

class PebbleLoadNextScene : public Component {
public:
    int sceneId = 2;  // build index of the scene to load
    Orin::Core::SceneEvent onStartLoad;
    float delay = 2;  // seconds

    // False from the splash loader's start until the background load completes.
    static bool FinishedLoading() { return finishedLoading; }

    // Raised when activation is allowed: the screen-time tracker binds it to switch its current
    // screen to GamePlay.
    static Orin::Core::CallbackList<>& OnGamePlayScreenShown();

protected:
    void Start() override { StartRoutine(LoadNextScene()); }

private:
    Routine LoadNextScene();

    static constexpr Orin::Core::RunValue<&PebbleLoadNextSceneRun::finishedLoading>
        finishedLoading{};
};
