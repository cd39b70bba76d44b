#include "playfield/camera/ScaleToCameraSize.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "playfield/camera/InfoMainCamera.h"

void ScaleToCameraSize::Scale() {
    const CameraView& camera = targetCamera ? *targetCamera : Engine::Running().Camera();
    scaledSize_ = camera.orthographicSize;
    scaledAspect_ = InfoMainCamera::ScreenAspect();
    const Vector3 scale = gameObject().localScale();
    gameObject().SetLocalScale({2 * scaledSize_ * scaledAspect_, 2 * scaledSize_, scale.z});
}

void ScaleToCameraSize::LateUpdate() {
    const CameraView& camera = targetCamera ? *targetCamera : Engine::Running().Camera();
    if (camera.orthographicSize != scaledSize_ || InfoMainCamera::ScreenAspect() != scaledAspect_)
        Scale();
}
