#include "engine/SceneManager.h"

#include "engine/Engine.h"

int SceneManager::AddScene(std::string name, Builder builder) {
    return Engine::Running().AddScene(std::move(name), std::move(builder));
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(Engine::Running().sceneList_.size());
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    Engine::Running().RequestLoad(buildIndex, mode, false);
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    Engine& engine = Engine::Running();
    engine.RequestLoad(engine.IndexOf(name), mode, false);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    return Engine::Running().RequestLoad(buildIndex, mode, true);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name,
                                                             LoadSceneMode mode) {
    Engine& engine = Engine::Running();
    return engine.RequestLoad(engine.IndexOf(name), mode, true);
}

Scene& SceneManager::GetActiveScene() {
    return Engine::Running().ActiveScene();
}

Orin::Core::CallbackList<Scene&>& SceneManager::OnSceneLoaded() {
    return Engine::Running().sceneLoaded_;
}
