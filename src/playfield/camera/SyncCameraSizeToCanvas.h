// Keeps a camera's orthographic size at half its canvas's height in world units, every frame.
#pragma once

#include "engine/Component.h"

struct CameraView;
class UIElement;

class SyncCameraSizeToCanvas : public Component {
public:
    UIElement* canvasRect = nullptr;     // the canvas's rectangle
    CameraView* targetCamera = nullptr;  // none: the engine's main camera

protected:
    void LateUpdate() override;
};
