// The gameplay camera's fit: the dealt tubes where they rest, with exactly the room a lifted glass
// rises into above the top row, fill the window between the room the UI keeps at the top and
// bottom. Tubes in flight do not move the fit. Refits in the frame after the tubes, the window,
// the canvas scale, the lift or the UI's room change, and has the screen info measure the camera
// after its first fit.
#pragma once

#include <array>
#include <functional>

#include "engine/Component.h"

struct CameraView;
class LevelDrawer;
class ScreenInfo;

class PlayfieldCameraFit : public Component {
public:
    LevelDrawer* levelDrawer = nullptr;
    ScreenInfo* screenInfo = nullptr;  // measured once, after the first fit
    CameraView* camera = nullptr;      // none: the engine's main camera

    // Designer values (data/layout.json), world units.
    float tubeHalfRoom = 0.75f;  // either side of a tube's axis
    float margin = 0.3f;         // below the tubes, for their shadow
    float sideRoom = 1.0f;       // so a glass tilted over the end tube stays in view

    // The room the UI keeps clear, in canvas pixels, and the most of the window it may take;
    // set by the play screen. Without a UI the tubes may use the whole window.
    float topRoom = 0;
    float bottomRoom = 0;
    float maxTopShare = 1;
    float maxBottomShare = 1;
    std::function<float()> canvasScale;      // window pixels per canvas pixel; none: 1
    std::function<float()> extraTopRoom;     // canvas pixels under the top room (a tutorial line)
    std::function<float()> extraBottomRoom;  // canvas pixels over the bottom room (banners)

    // The rest heights, world units: the tallest glass and the lift above it.
    static float LiftRoom();

    // Fits now if anything it depends on changed since the last fit.
    void Fit();
    int Fits() const { return fits_; }

protected:
    void Update() override { Fit(); }

private:
    CameraView& Camera() const;

    // What the last fit was made from.
    std::array<float, 10> fitted_{};
    int fits_ = 0;
};
