// Sets the engine's target frame rate when it is created.
#pragma once

#include "engine/Application.h"
#include "engine/Component.h"

class SetTargetFps : public Component {
public:
    int targetFps = 60;

protected:
    void Awake() override { Application::SetTargetFrameRate(targetFps); }
};
