// The scene's camera-vibration hook: what a vibration does is whatever the scene binds to it.
#pragma once

#include "engine/Component.h"
#include "framework/SceneEvent.h"

class MainCameraVibrator : public Component {
public:
    Orin::Core::SceneEvent vibrateDelegate;

    void Vibrate() { vibrateDelegate.Invoke(); }
};
