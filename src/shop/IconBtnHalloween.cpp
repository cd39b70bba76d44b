#include "shop/IconBtnHalloween.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TweenManager.h"
#include "shop/PopupHalloween.h"

void IconBtnHalloween::Start() {
    started = true;
    StartShake();
    CheckAllGranted();
}

void IconBtnHalloween::OnEnable() {
    if (started && PopupHalloween::OfferLasts(prefs)) StartShake();
}

void IconBtnHalloween::OnDisable() {
    StopShake();
}

void IconBtnHalloween::StartShake() {
    Engine* engine = Engine::Current();
    if (shaking || !engine) return;
    restScale = Target().localScale();
    // Half a second a cycle, 0.2 of its size, two vibrations, back and forth for ever.
    engine->Tweens()
        .ShakeScale(Target(), 0.5f, {0.2f, 0.2f, 0.2f}, 2, 1, true)
        .SetLoops(-1, LoopType::Yoyo);
    shaking = true;
}

void IconBtnHalloween::StopShake() {
    if (!shaking) return;
    shaking = false;
    if (Engine* engine = Engine::Current()) engine->Tweens().Kill(Target());
    Target().SetLocalScale(restScale);
}

bool IconBtnHalloween::CheckAllGranted() {
    if (PopupHalloween::GrantedCount(prefs) <= DataThemeHalloWeen::ComboCount - 1) return false;
    StopShake();
    gameObject().Hide();
    return true;
}

void IconBtnHalloween::OnClickButton() {
    if (CheckAllGranted()) return;
    if (openPopup) openPopup();
}
