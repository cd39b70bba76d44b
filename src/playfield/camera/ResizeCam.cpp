#include "playfield/camera/ResizeCam.h"

#include "engine/CameraView.h"
#include "engine/Screen.h"
#include "playfield/camera/ScreenHelper.h"

ResizeCam::ResizeCam(CameraView& camera) : ResizeCam(camera, InfoMainCamera(camera)) {}

ResizeCam::ResizeCam(CameraView& camera, const InfoMainCamera& info)
    : _cam(&camera), _infoMainCamera(info) {}

Vector2 ResizeCam::GetSizeScreenDevice() const {
    return {_infoMainCamera._widthScreen, _infoMainCamera._heightScreen};
}

float ResizeCam::GetRatioWidthPerHeightScreen() {
    const float ratio = InfoMainCamera::ScreenAspect();
    if (ratio > InfoMainCamera::DesignAspect) return 1;
    if (ratio < InfoMainCamera::DesignAspect) return 0;
    return 0.5f;
}

void ResizeCam::ResizeCamera(float width, float height) {
    const float ratio = width / height;
    if (ratio == InfoMainCamera::DesignAspect) return;
    const bool pad = ScreenHelper(_infoMainCamera).IsPad();
    _cam->orthographicSize = InfoMainCamera::DesignAspect / ratio * (pad ? TabletSize : PhoneSize);
}
