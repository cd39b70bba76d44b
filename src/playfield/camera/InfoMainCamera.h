// What the screen-fitting code knows about one camera and the screen, taken once when built.
#pragma once

#include "engine/UISafeArea.h"

struct CameraView;

class InfoMainCamera {
public:
    static constexpr float DesignAspect = 0.5625f;  // 9:16 portrait, width / height
    static constexpr float TabletAspect = 0.75f;    // 3:4
    static constexpr float TabletTolerance = 0.01f;
    static constexpr float ReferenceScreenHeight = 1280.0f;

    // From the running screen: its aspect and its safe area.
    explicit InfoMainCamera(CameraView& camera);
    InfoMainCamera(CameraView& camera, float cameraAspect, SafeAreaRect safeArea);

    // The running screen's full width / height, which is also the main camera's aspect.
    static float ScreenAspect();

    CameraView* _camera;
    float _ratioDefaultScaleCanvas = DesignAspect;
    float _heightCam;  // orthographic size: half the visible height, world units
    float _widthCam;   // orthographic size x aspect
    float _widthScreen;
    float _heightScreen;  // of the safe area, pixels
    float _indexScaleHeightScreen;
    float _indexScaleHeightFollowCanvas;
};
