#include "playfield/camera/ScreenHelper.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/UICanvasScaler.h"

namespace {
UICanvasScaler* ScalerFor(GameObject& object) {
    for (GameObject* o = &object; o; o = o->parent())
        if (auto* scaler = o->Get<UICanvasScaler>()) return scaler;
    return nullptr;
}
}  // namespace

ScreenHelper::ScreenHelper(const InfoMainCamera& info)
    : _sizeScreen{info._widthScreen, info._heightScreen}, _infoMainCamera(info) {}

bool ScreenHelper::IsPad() const {
    return std::fabs(_sizeScreen.x / _sizeScreen.y - InfoMainCamera::TabletAspect) <=
           InfoMainCamera::TabletTolerance;
}

void ScreenHelper::HighlyAdapted(GameObject& object) {
    if (auto* scaler = ScalerFor(object)) scaler->matchWidthOrHeight = 1;
}

void ScreenHelper::WidthAdapted(GameObject& object) {
    if (auto* scaler = ScalerFor(object)) scaler->matchWidthOrHeight = 0;
}
