// A background scene load. Progress reaches 0.9 when the scene is loaded and waits there while
// activation is held back; the swap to the new scene happens between frames.
#pragma once

#include <cstdint>
#include <string>

#include "framework/CallbackList.h"

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allowSceneActivation_; }
    void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }

    // Raised once, after the scene has been activated.
    Orin::Core::CallbackList<> OnCompleted;

private:
    friend class Engine;
    int sceneIndex_ = 0;
    LoadSceneMode mode_ = LoadSceneMode::Single;
    bool background_ = true;
    std::uint64_t requestFrame_ = 0;
    float progress_ = 0;
    bool done_ = false;
    bool allowSceneActivation_ = true;
};
