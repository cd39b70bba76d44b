#include "playfield/camera/ScalerCanvas.h"

#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/UICanvasScaler.h"
#include "playfield/camera/InfoMainCamera.h"

void ScalerCanvas::Awake() {
    if (!canvasScaler) canvasScaler = gameObject().Get<UICanvasScaler>();
    if (!canvasScaler)
        throw std::logic_error("ScalerCanvas on '" + gameObject().name() +
                               "' has no canvas scaler");
    editorMatch_ = canvasScaler->matchWidthOrHeight;
    Fit();
}

void ScalerCanvas::Update() {
    if (canvasScaler && (Screen::width() != screenWidth_ || Screen::height() != screenHeight_))
        Fit();
}

void ScalerCanvas::Fit() {
    screenWidth_ = Screen::width();
    screenHeight_ = Screen::height();
    const float aspect = InfoMainCamera::ScreenAspect();
    if (aspect > InfoMainCamera::DesignAspect) {
        canvasScaler->matchWidthOrHeight = 1;
    } else if (aspect < InfoMainCamera::DesignAspect) {
        canvasScaler->matchWidthOrHeight = 0;
    } else {
        canvasScaler->matchWidthOrHeight = editorMatch_;
    }
}
