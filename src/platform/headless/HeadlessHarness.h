// Runs scenes headless for tests, bots and benchmarks: builds a scene, runs frames (a number, or
// until a condition with a frame cap), scripts presses and app-state changes, inspects the result.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "platform/headless/HeadlessPlatform.h"

class HeadlessHarness {
public:
    HeadlessHarness();

    HeadlessPlatform& Platform() { return platform_; }
    Engine& GetEngine() { return engine_; }
    Scene& ActiveScene() { return engine_.ActiveScene(); }

    // Builds objects into the active scene; they are awoken together when the builder returns.
    void Build(const std::function<void(Scene&)>& builder);
    void RunFrames(int count);
    // Runs frames until the condition holds after a frame; false when maxFrames ran without it.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);
    // A tap in world units, delivered in the next frame, which this runs.
    void TapWorld(Vector2 world);
    // Loses focus and pauses (delivered in one frame), lets real time pass with no frames, then
    // queues the resume and the regained focus for the next frame.
    void SendToBackground(double seconds);
    // Queues the quit notice and runs the frame that delivers it.
    void Quit();

    GameObject* Find(const std::string& name) const { return engine_.Find(name); }
    // Names of the scenes loaded so far, in order.
    const std::vector<std::string>& LoadedScenes() const { return loadedScenes_; }
    int FramesRun() const { return framesRun_; }

private:
    HeadlessPlatform platform_;
    Engine engine_;
    Orin::Core::Subscription sceneLoaded_;
    std::vector<std::string> loadedScenes_;
    int framesRun_ = 0;
};
