// Scene list and loading for game code: scenes are registered by the assembly with a builder and
// loaded by build index or name, at once or in the background with held activation.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/AsyncOperation.h"
#include "framework/CallbackList.h"

class Scene;

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // Adds a scene to the list; its build index is its position in the list.
    static int AddScene(std::string name, Builder builder);
    static int sceneCountInBuildSettings();
    // Both loads swap the scene between frames; an unknown index or name throws.
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(
        int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(
        const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static Scene& GetActiveScene();
    // Raised after a scene has been built and awoken.
    static Orin::Core::CallbackList<Scene&>& OnSceneLoaded();
};
