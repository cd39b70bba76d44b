#include "playfield/camera/MainCameraShake.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

void MainCameraShake::Shake() {
    Engine& engine = Engine::Running();
    if (shaking_) Stop();
    restLocal_ = gameObject().localPosition();
    cameraRest_ = engine.Camera().position;
    Tween& tween = engine.Tweens().ShakePosition(gameObject(), duration, strength, vibrato);
    tween_ = tween.shared_from_this();
    shaking_ = true;
}

void MainCameraShake::LateUpdate() {
    if (!shaking_) return;
    auto tween = tween_.lock();
    if (!tween || !tween->IsActive()) {
        Stop();
        return;
    }
    const Vector3 offset = gameObject().localPosition() - restLocal_;
    Engine::Running().Camera().position = cameraRest_ + Vector2{offset.x, offset.y};
}

void MainCameraShake::OnDisable() {
    if (shaking_) Stop();
}

void MainCameraShake::Stop() {
    if (auto tween = tween_.lock()) tween->Kill();
    gameObject().SetLocalPosition(restLocal_);
    if (Engine* engine = Engine::Current()) engine->Camera().position = cameraRest_;
    shaking_ = false;
}
