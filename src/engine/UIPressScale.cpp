#include "engine/UIPressScale.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Feel.h"
#include "engine/GameObject.h"
#include "engine/UIElement.h"

void UIPressScale::OnPointerDown(const PointerEventData&) {
    if (Feel::ReduceMotion()) return;
    if (!moved) rest = gameObject().localScale();
    pressed = true;
    moved = true;
    const FeelSettings::Press& press = Feel::Settings().press;
    ScaleTo(press.scale, press.downSeconds, false);
}

void UIPressScale::OnPointerUp(const PointerEventData&) {
    if (!pressed) return;
    pressed = false;
    ScaleTo(1, Feel::Settings().press.upSeconds, true);
}

void UIPressScale::ScaleTo(float share, float seconds, bool spring) {
    Engine* engine = Engine::Current();
    if (!engine) return;
    engine->Tweens().Kill(gameObject());
    engine->Tweens()
        .Scale(gameObject(), rest * share, seconds)
        .SetEase(spring ? Ease::OutBack : Ease::OutQuad)
        .SetUpdate(true);  // a paused game's panels still answer
}

void UIPressScale::LateUpdate() {
    if (!moved) return;
    const Vector3 now = gameObject().localScale();
    // The press area keeps its rest size while the drawing gives.
    if (auto* element = gameObject().Get<UIElement>())
        element->hitScale = std::fabs(now.y) > 1e-4f ? std::fabs(rest.y / now.y) : 1;
    if (!pressed && now.x == rest.x && now.y == rest.y) {
        moved = false;
        if (auto* element = gameObject().Get<UIElement>()) element->hitScale = 1;
    }
}

void UIPressScale::OnDisable() {
    if (!moved) return;
    // A button hidden mid-press comes back at its rest size.
    if (Engine* engine = Engine::Current()) engine->Tweens().Kill(gameObject());
    gameObject().SetLocalScale(rest);
    if (auto* element = gameObject().Get<UIElement>()) element->hitScale = 1;
    pressed = false;
    moved = false;
}
