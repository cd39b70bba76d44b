#include "playfield/camera/InfoMainCamera.h"

#include "engine/CameraView.h"
#include "engine/Screen.h"

InfoMainCamera::InfoMainCamera(CameraView& camera)
    : InfoMainCamera(camera, ScreenAspect(), UISafeArea::Get()) {}

InfoMainCamera::InfoMainCamera(CameraView& camera, float cameraAspect, SafeAreaRect safeArea)
    : _camera(&camera),
      _heightCam(camera.orthographicSize),
      _widthCam(camera.orthographicSize * cameraAspect),
      _widthScreen(safeArea.width),
      _heightScreen(safeArea.height),
      _indexScaleHeightScreen(safeArea.height / ReferenceScreenHeight),
      _indexScaleHeightFollowCanvas(safeArea.height / safeArea.width * DesignAspect) {}

float InfoMainCamera::ScreenAspect() {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}
