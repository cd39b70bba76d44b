// Fits an orthographic camera to the screen: the 9:16 design width on phones, the design height
// on 3:4 tablets.
#pragma once

#include "engine/Vector2.h"
#include "playfield/camera/InfoMainCamera.h"

class ResizeCam {
public:
    static constexpr float PhoneSize = 5.0f;           // at 9:16
    static constexpr float TabletSize = 20.0f / 3.0f;  // so a 3:4 tablet shows 10 units high

    // Describes the camera as it is now, with the running screen.
    explicit ResizeCam(CameraView& camera);
    ResizeCam(CameraView& camera, const InfoMainCamera& info);

    // The safe area's width and height, pixels.
    Vector2 GetSizeScreenDevice() const;
    // From the full screen: 1 when wider than 9:16, 0 when narrower, 0.5 when exactly 9:16.
    static float GetRatioWidthPerHeightScreen();
    // Sets the orthographic size for a screen of w x h pixels; exactly 9:16 keeps it.
    void ResizeCamera(float width, float height);

    CameraView* _cam;
    InfoMainCamera _infoMainCamera;
};
