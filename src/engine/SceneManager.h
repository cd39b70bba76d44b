// Scene list and loading for game code: scenes are registered by the assembly with a builder and
// loaded by build index or name, at once or in the background with held activation.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/AsyncOperation.h"
#include "framework/CallbackList.h"

class Scene;

// A scene whose builder threw. Half a scene is a blank game that would run for ever, so the frame
// that loads it throws this ("Building scene '<name>' failed: <cause>") instead of going on.
class SceneBuildError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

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
