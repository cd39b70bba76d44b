// The engine: owns the scenes, the component registry, the routine scheduler, the tweens and the
// input routing, and runs one frame at a time on a backend (IPlatform). One frame, in order:
//   1. scene swaps that are due (loads requested in an earlier frame)
//   2. frame time; platform events: focus / pause / quit notices, pointer presses
//      (UI elements first, then 2D colliders front to back), keys (to OnKeyPressed)
//   3. Start of components that have not started
//   4. Update; then tweens
//   5. routines waiting a frame, seconds, real seconds or a condition resume
//   6. OnAfterUpdate ("after the regular updates"), then LateUpdate
//   7. the draw list is built (OnDraw) and handed to the renderer, if the backend draws and
//      the picture changed (another list, camera or screen size, or the backend asks for it)
//   8. end of frame: routines waiting for it, then OnEndOfFrame
//   9. deferred destruction
// An exception from any of these calls is logged with the object's name and the frame goes on,
// except a scene builder's: RunFrame then throws SceneBuildError, as no game can run on.
// The backend calls RunFrame once per frame and stops calling it while the application is paused
// in the background: game time then stands still while real time goes on.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/CameraView.h"
#include "engine/Component.h"
#include "engine/DrawList.h"
#include "engine/EventSystem.h"
#include "engine/IPlatform.h"
#include "engine/InputRouter.h"
#include "engine/RoutineScheduler.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/TweenManager.h"
#include "framework/OrinLog.h"

class Engine {
public:
    // Only one engine runs at a time; it becomes Current() until it is destroyed.
    explicit Engine(IPlatform& platform);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine* Current();
    // The running engine; throws when there is none.
    static Engine& Running();

    void RunFrame();

    IPlatform& Platform() const { return *platform_; }
    TimeState& Clock() { return time_; }
    Scene& ActiveScene() { return *activeScene_; }
    Scene& KeptScene() { return *keptScene_; }
    RoutineScheduler& Routines() { return routines_; }
    TweenManager& Tweens() { return tweens_; }
    EventSystem& Events() { return events_; }
    CameraView& Camera() { return camera_; }
    // Keys pressed, in the order pressed, in the frame's event step. The engine gives keys no
    // meaning; the assembly's listeners do.
    Orin::Core::CallbackList<const KeyPress&>& OnKeyPressed() { return keyPressed_; }
    // The UI element a press at this pixel would land on (none: the press reaches the world).
    UIElement* HitUI(Vector2 screen) const { return input_.HitUI(screen); }
    // The list of the picture on screen (the last one drawn; empty when the backend draws
    // nothing), and how many frames were drawn.
    const DrawList& LastDrawList() const { return shown_; }
    long FramesDrawn() const { return framesDrawn_; }
    // Active scene first, then the objects kept across loads.
    GameObject* Find(const std::string& name) const;

    // Decorations that only draw the eye (endless tweens, a bobbing pointer) rest once no one
    // has pressed, typed or come back to the game for this long, and go on at the next input:
    // an untouched screen then stops changing, so nothing is drawn for nothing.
    static constexpr double DecorationRestSeconds = 5.0;
    // Real seconds of frames since the last press, key or regained focus (or the start).
    double SecondsWithoutInput() const { return time_.unscaledTime - lastInputAt_; }
    bool DecorationsRest() const { return SecondsWithoutInput() >= DecorationRestSeconds; }

    bool Focused() const { return focused_; }
    bool Paused() const { return paused_; }
    bool QuitRequested() const { return quitRequested_; }
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps);
    int SleepTimeout() const { return sleepTimeout_; }
    void SetSleepTimeout(int timeout);

    // Every live component, in creation order (for input routing and tests).
    template <typename T>
    std::vector<T*> LiveComponents() const {
        std::vector<T*> found;
        for (Component* c : registry_)
            if (c && c->live_)
                if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
        return found;
    }

    // Runs one lifecycle call, logging an exception with the object's name instead of throwing.
    template <typename F>
    static void Guard(Component& component, const char* phase, F&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            ReportFailure(component, phase, e.what());
        } catch (...) {
            ReportFailure(component, phase, "unknown exception");
        }
    }

private:
    friend class GameObject;
    friend class Scene;
    friend class SceneManager;

    struct SceneEntry {
        std::string name;
        SceneManager::Builder builder;
    };

    static void ReportFailure(Component& component, const char* phase, const char* what);

    void Register(Component& component);
    void Destroy(GameObject& object);
    void DestroyNow(GameObject& object);
    void KeepAcrossLoads(GameObject& root);

    int AddScene(std::string name, SceneManager::Builder builder);
    int IndexOf(const std::string& name) const;
    std::shared_ptr<AsyncOperation> RequestLoad(int index, LoadSceneMode mode, bool background);
    void ApplyDueLoads();
    void Activate(int index, LoadSceneMode mode);

    void BeginFrameTime();
    void DispatchPlatformEvents();
    void DispatchKey(const KeyPress& press);
    void RunStarts();
    template <typename F>
    void ForEachStarted(const char* phase, F&& call);
    template <typename F>
    void ForEachLive(const char* phase, F&& call);
    void BuildAndDraw();
    void ProcessDestroyQueue();
    void CompactRegistry();

    IPlatform* platform_;
    TimeState time_;
    RoutineScheduler routines_;
    TweenManager tweens_;
    EventSystem events_;
    CameraView camera_;
    InputRouter input_;
    struct ShownFrame {
        CameraView camera;
        int width = 0;
        int height = 0;
        friend bool operator==(const ShownFrame&, const ShownFrame&) = default;
    };
    DrawList drawList_;  // the frame being built
    DrawList shown_;     // the frame on screen
    ShownFrame shownFrame_;
    long framesDrawn_ = 0;
    std::vector<Component*> registry_;
    bool registryHoles_ = false;
    std::vector<GameObject*> destroyQueue_;
    std::vector<SceneEntry> sceneList_;
    std::deque<std::shared_ptr<AsyncOperation>> loads_;
    Orin::Core::CallbackList<Scene&> sceneLoaded_;
    Orin::Core::CallbackList<const KeyPress&> keyPressed_;
    std::unique_ptr<Scene> keptScene_;
    std::unique_ptr<Scene> activeScene_;
    double lastInputAt_ = 0;
    bool focused_ = true;
    bool paused_ = false;
    bool quitRequested_ = false;
    int targetFrameRate_ = -1;
    int sleepTimeout_ = -2;
};
