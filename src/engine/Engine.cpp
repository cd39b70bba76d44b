#include "engine/Engine.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/GameObject.h"
#include "framework/RunContext.h"

namespace {
// The run's running engine.
struct EngineRun {
    Engine* current = nullptr;
};

Engine*& LiveEngine() {
    return Orin::Core::RunContext::Current().Get<EngineRun>().current;
}

void CollectHierarchy(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (GameObject* child : object.children()) CollectHierarchy(*child, out);
}
}  // namespace

Engine::Engine(IPlatform& platform)
    : platform_(&platform),
      input_(*this),
      keptScene_(std::make_unique<Scene>(*this, "KeptAcrossLoads", -1)),
      activeScene_(std::make_unique<Scene>(*this, "", -1)) {
    if (LiveEngine()) throw std::logic_error("Another engine is already running");
    LiveEngine() = this;
    time_.realtimeSinceStartup = platform.RealtimeSinceStartup();
}

Engine::~Engine() {
    // One root at a time: an OnDestroy may take other objects with it.
    for (Scene* scene : {activeScene_.get(), keptScene_.get()}) {
        while (!scene->Objects().empty()) {
            GameObject* root = scene->Objects().front().get();
            while (root->parent()) root = root->parent();
            DestroyNow(*root);
        }
    }
    tweens_.KillAll();
    LiveEngine() = nullptr;
}

Engine* Engine::Current() {
    return LiveEngine();
}

Engine& Engine::Running() {
    if (!LiveEngine()) throw std::logic_error("No engine is running");
    return *LiveEngine();
}

void Engine::ReportFailure(Component& component, const char* phase, const char* what) {
    const std::string name =
        component.gameObject_ ? component.gameObject().name() : std::string("?");
    Orin::Core::OrinLog::LogError(std::string(phase) + " of '" + name + "' failed: " + what);
}

GameObject* Engine::Find(const std::string& name) const {
    if (GameObject* found = activeScene_->Find(name)) return found;
    return keptScene_->Find(name);
}

void Engine::SetTargetFrameRate(int fps) {
    targetFrameRate_ = fps;
    platform_->SetTargetFrameRate(fps);
}

void Engine::SetSleepTimeout(int timeout) {
    sleepTimeout_ = timeout;
    platform_->SetSleepTimeout(timeout);
}

// ---- objects -------------------------------------------------------------------------------

void Engine::Register(Component& component) {
    component.registryIndex_ = registry_.size();
    registry_.push_back(&component);
}

void Engine::Destroy(GameObject& object) {
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    destroyQueue_.push_back(&object);
}

void Engine::DestroyNow(GameObject& root) {
    std::vector<GameObject*> doomed;
    CollectHierarchy(root, doomed);
    for (GameObject* object : doomed) {
        object->destroyPending_ = true;
        std::vector<Component*> own;
        for (auto& component : object->components_) own.push_back(component.get());
        for (Component* component : own) {
            if (component->live_) {
                component->live_ = false;
                routines_.StopAll(*component);
                Guard(*component, "OnDisable", [component] { component->OnDisable(); });
            }
            if (component->awoken_ && !component->destroyed_) {
                Guard(*component, "OnDestroy", [component] { component->OnDestroy(); });
            }
            component->destroyed_ = true;
            routines_.StopAll(*component);
            registry_[component->registryIndex_] = nullptr;
            registryHoles_ = true;
        }
        tweens_.Kill(*object);
        events_.Forget(*object);
        input_.Forget(*object);
        std::erase(destroyQueue_, object);
    }
    if (root.parent_) std::erase(root.parent_->children_, &root);
    root.parent_ = nullptr;
    // Children first, so no object outlives the parent it points to.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        GameObject* object = *it;
        std::unique_ptr<GameObject> owned = object->scene_->Release(*object);
    }
}

void Engine::KeepAcrossLoads(GameObject& root) {
    if (root.scene_ == keptScene_.get()) return;
    std::vector<GameObject*> hierarchy;
    CollectHierarchy(root, hierarchy);
    for (GameObject* object : hierarchy) keptScene_->Adopt(object->scene_->Release(*object));
}

void Engine::ProcessDestroyQueue() {
    while (!destroyQueue_.empty()) {
        GameObject* object = destroyQueue_.front();
        destroyQueue_.erase(destroyQueue_.begin());
        // A queued child may already have gone with its parent's hierarchy.
        DestroyNow(*object);
    }
}

void Engine::CompactRegistry() {
    if (!registryHoles_) return;
    std::erase(registry_, nullptr);
    for (std::size_t i = 0; i < registry_.size(); ++i) registry_[i]->registryIndex_ = i;
    registryHoles_ = false;
}

// ---- scenes --------------------------------------------------------------------------------

int Engine::AddScene(std::string name, SceneManager::Builder builder) {
    sceneList_.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(sceneList_.size()) - 1;
}

int Engine::IndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < sceneList_.size(); ++i)
        if (sceneList_[i].name == name) return static_cast<int>(i);
    throw std::invalid_argument("Scene '" + name + "' is not in the scene list");
}

std::shared_ptr<AsyncOperation> Engine::RequestLoad(int index, LoadSceneMode mode,
                                                    bool background) {
    if (index < 0 || index >= static_cast<int>(sceneList_.size())) {
        throw std::invalid_argument("Scene index " + std::to_string(index) +
                                    " is not in the scene list");
    }
    auto operation = std::make_shared<AsyncOperation>();
    operation->sceneIndex_ = index;
    operation->mode_ = mode;
    operation->background_ = background;
    operation->requestFrame_ = time_.frameCount;
    loads_.push_back(operation);
    return operation;
}

void Engine::ApplyDueLoads() {
    while (!loads_.empty()) {
        std::shared_ptr<AsyncOperation> operation = loads_.front();
        if (operation->requestFrame_ >= time_.frameCount) return;  // loads during the next frame
        if (operation->background_) {
            operation->progress_ = std::max(operation->progress_, 0.9f);
            if (!operation->allowSceneActivation_) return;  // held; later loads wait behind it
        }
        loads_.pop_front();
        Activate(operation->sceneIndex_, operation->mode_);
        operation->progress_ = 1;
        operation->done_ = true;
        try {
            operation->OnCompleted.Invoke();
        } catch (const std::exception& e) {
            Orin::Core::OrinLog::LogError(std::string("Scene load completion failed: ") + e.what());
        }
    }
}

void Engine::Activate(int index, LoadSceneMode mode) {
    ProcessDestroyQueue();
    const SceneEntry& entry = sceneList_[static_cast<std::size_t>(index)];
    if (mode == LoadSceneMode::Single) {
        while (!activeScene_->Objects().empty()) {
            GameObject* root = activeScene_->Objects().front().get();
            while (root->parent()) root = root->parent();
            DestroyNow(*root);
        }
        CompactRegistry();
        activeScene_ = std::make_unique<Scene>(*this, entry.name, index);
    }
    try {
        activeScene_->Build(entry.builder);
    } catch (const std::exception& e) {
        throw SceneBuildError("Building scene '" + entry.name + "' failed: " + e.what());
    }
    sceneLoaded_.Invoke(*activeScene_);
}

// ---- the frame -----------------------------------------------------------------------------

void Engine::BeginFrameTime() {
    const float real = platform_->BeginFrame();
    time_.unscaledDeltaTime = real;
    time_.deltaTime = real * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += real;
    time_.realtimeSinceStartup = platform_->RealtimeSinceStartup();
    ++time_.frameCount;
}

template <typename F>
void Engine::ForEachLive(const char* phase, F&& call) {
    const std::size_t count = registry_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = registry_[i];
        if (component && component->live_) Guard(*component, phase, [&] { call(*component); });
    }
}

template <typename F>
void Engine::ForEachStarted(const char* phase, F&& call) {
    const std::size_t count = registry_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = registry_[i];
        if (component && component->live_ && component->started_) {
            Guard(*component, phase, [&] { call(*component); });
        }
    }
}

void Engine::DispatchPlatformEvents() {
    for (const PlatformEvent& event : platform_->PollEvents()) {
        switch (event.kind) {
            case PlatformEvent::Kind::Focus:
                focused_ = event.state;
                if (event.state) lastInputAt_ = time_.unscaledTime;
                ForEachLive("OnApplicationFocus",
                            [&](Component& c) { c.OnApplicationFocus(event.state); });
                break;
            case PlatformEvent::Kind::Pause:
                paused_ = event.state;
                ForEachLive("OnApplicationPause",
                            [&](Component& c) { c.OnApplicationPause(event.state); });
                break;
            case PlatformEvent::Kind::Quit:
                if (!quitRequested_) {
                    quitRequested_ = true;
                    ForEachLive("OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
                }
                break;
            case PlatformEvent::Kind::PointerDown:
            case PlatformEvent::Kind::PointerUp:
                lastInputAt_ = time_.unscaledTime;
                input_.Dispatch(event);
                break;
            case PlatformEvent::Kind::Key:
                lastInputAt_ = time_.unscaledTime;
                DispatchKey(event.key);
                break;
        }
    }
}

void Engine::DispatchKey(const KeyPress& press) {
    // A listener's failure is logged like a component's: the other keys and the frame go on.
    try {
        keyPressed_.Invoke(press);
    } catch (const std::exception& e) {
        Orin::Core::OrinLog::LogError(std::string("A key listener failed: ") + e.what());
    }
}

void Engine::RunStarts() {
    // Components created by a Start get theirs in the same pass, before any Update.
    bool any = true;
    while (any) {
        any = false;
        const std::size_t count = registry_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* component = registry_[i];
            if (component && component->live_ && !component->started_) {
                component->started_ = true;
                any = true;
                Guard(*component, "Start", [component] { component->Start(); });
            }
        }
    }
}

// A frame whose picture is the one on screen is not drawn again: on a phone an idle screen then
// costs neither the GPU nor the battery, while the game's clock and routines go on.
void Engine::BuildAndDraw() {
    drawList_.Clear();
    if (!platform_->Draws()) {
        shown_.Clear();
        return;
    }
    ForEachStarted("OnDraw", [this](Component& c) { c.OnDraw(drawList_); });
    const ShownFrame frame{camera_, platform_->ScreenWidth(), platform_->ScreenHeight()};
    const bool redraw = platform_->TakeRedrawRequest();
    if (!redraw && frame == shownFrame_ && drawList_ == shown_) return;
    platform_->Render(drawList_);
    std::swap(drawList_, shown_);
    shownFrame_ = frame;
    ++framesDrawn_;
}

void Engine::RunFrame() {
    BeginFrameTime();
    ApplyDueLoads();
    DispatchPlatformEvents();
    RunStarts();
    ForEachStarted("Update", [](Component& c) { c.Update(); });
    tweens_.Tick(time_.deltaTime, time_.unscaledDeltaTime, DecorationsRest());
    routines_.ResumeFrameWaits();
    ForEachStarted("OnAfterUpdate", [](Component& c) { c.OnAfterUpdate(); });
    ForEachStarted("LateUpdate", [](Component& c) { c.LateUpdate(); });
    BuildAndDraw();
    routines_.ResumeEndOfFrame();
    ForEachStarted("OnEndOfFrame", [](Component& c) { c.OnEndOfFrame(); });
    ProcessDestroyQueue();
    CompactRegistry();
}
