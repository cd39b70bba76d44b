#include "flow/SceneLoader.h"

#include "engine/SceneManager.h"
#include "engine/Time.h"

void SceneLoader::Load() {
    if (!async) {
        SceneManager::LoadScene(sceneName, loadSceneMode);
        return;
    }
    operation_ = SceneManager::LoadSceneAsync(sceneName, loadSceneMode);
    if (mininumSyncLoadingTime <= 0) return;
    operation_->SetAllowSceneActivation(false);
    StartRoutine(AllowActivationAfterMinimumTime());
}

Routine SceneLoader::AllowActivationAfterMinimumTime() {
    float counter = 0;
    while (counter < mininumSyncLoadingTime) {
        co_await WaitEndOfFrame{};
        counter += Time::deltaTime();
    }
    operation_->SetAllowSceneActivation(true);
}
