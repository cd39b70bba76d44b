// Loads a scene by name when a scene binding asks, at once or in the background with a minimum
// wait.
#pragma once

#include <memory>
#include <string>

#include "engine/AsyncOperation.h"
#include "engine/Component.h"

class SceneLoader : public Component {
public:
    std::string sceneName;
    LoadSceneMode loadSceneMode = LoadSceneMode::Single;
    bool async = false;
    float mininumSyncLoadingTime = 0;  // seconds; 0 activates as soon as the scene is ready

    void Load();
    // The background load in progress, if any (for bindings that watch it).
    const std::shared_ptr<AsyncOperation>& Operation() const { return operation_; }

private:
    Routine AllowActivationAfterMinimumTime();

    std::shared_ptr<AsyncOperation> operation_;
};
