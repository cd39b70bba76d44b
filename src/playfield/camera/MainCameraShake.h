// Shakes the main camera around where it stands, for binding to the camera vibrator. The shake
// runs as a tween on this component's object; the camera follows the object's offset until the
// shake ends, then returns exactly to where it was.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

class Tween;

class MainCameraShake : public Component {
public:
    float duration = 0.3f;
    Vector3 strength{0.15f, 0.15f, 0};  // world units
    int vibrato = 20;

    // A new shake replaces one still running.
    void Shake();
    bool IsShaking() const { return shaking_; }

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Stop();

    std::weak_ptr<Tween> tween_;
    bool shaking_ = false;
    Vector3 restLocal_;
    Vector2 cameraRest_;
};
