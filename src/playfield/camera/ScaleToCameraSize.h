// Stretches a unit-sized background to cover the camera's whole view: when it starts, and again
// whenever the view's size changes.
#pragma once

#include "engine/Component.h"

struct CameraView;

class ScaleToCameraSize : public Component {
public:
    bool autoScaleAtStart = true;        // kept for the scene data; starting always scales
    CameraView* targetCamera = nullptr;  // none: the engine's main camera

    // Local scale (2 x size x aspect, 2 x size), depth scale kept.
    void Scale();

protected:
    void Start() override { Scale(); }
    void LateUpdate() override;

private:
    float scaledSize_ = 0;
    float scaledAspect_ = 0;
};
