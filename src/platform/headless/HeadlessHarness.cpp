#include "platform/headless/HeadlessHarness.h"

HeadlessHarness::HeadlessHarness() : engine_(platform_) {
    sceneLoaded_ = SceneManager::OnSceneLoaded().Subscribe(
        [this](Scene& scene) { loadedScenes_.push_back(scene.name()); });
}

void HeadlessHarness::Build(const std::function<void(Scene&)>& builder) {
    engine_.ActiveScene().Build(builder);
}

void HeadlessHarness::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        engine_.RunFrame();
        ++framesRun_;
    }
}

bool HeadlessHarness::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        RunFrames(1);
        if (condition()) return true;
    }
    return false;
}

void HeadlessHarness::TapWorld(Vector2 world) {
    platform_.TapWorld(world);
    RunFrames(1);
}

void HeadlessHarness::SendToBackground(double seconds) {
    platform_.SetFocus(false);
    platform_.SetPause(true);
    RunFrames(1);
    platform_.AdvanceRealTime(seconds);
    platform_.SetPause(false);
    platform_.SetFocus(true);
}

void HeadlessHarness::Quit() {
    platform_.RequestQuit();
    RunFrames(1);
}
