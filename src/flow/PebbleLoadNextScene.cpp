#include "flow/PebbleLoadNextScene.h"

#include "engine/SceneManager.h"
#include "framework/RunContext.h"

Orin::Core::CallbackList<>& PebbleLoadNextScene::OnGamePlayScreenShown() {
    struct ShownRun {
        Orin::Core::CallbackList<> list;
    };
    return Orin::Core::RunContext::Current().Get<ShownRun>().list;
}

Routine PebbleLoadNextScene::LoadNextScene() {
    finishedLoading = false;
    co_await WaitSeconds{delay};
    const auto operation = SceneManager::LoadSceneAsync(sceneId);
    operation->SetAllowSceneActivation(false);
    // This loader goes with the splash scene before the load completes, so the handler must not
    // belong to it.
    operation->OnCompleted.AddPersistent([] { finishedLoading = true; });
    onStartLoad.Invoke();
    while (operation->progress() < 0.9f) co_await NextFrame{};
    operation->SetAllowSceneActivation(true);
    OnGamePlayScreenShown().Invoke();
}
