// Fits the gameplay camera to the screen's safe area when it starts, and again whenever the
// screen or its safe area changes size (a resized window, a rotated device).
#pragma once

#include "engine/Component.h"
#include "engine/UISafeArea.h"

struct CameraView;

class MainCameraInGame : public Component {
public:
    CameraView* camera = nullptr;  // none: the engine's main camera

    void Fit();

protected:
    void Start() override;
    void Update() override;

private:
    CameraView& Camera() const;

    float editorSize_ = 0;  // the size a 9:16 screen keeps
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    SafeAreaRect safeArea_;
};
