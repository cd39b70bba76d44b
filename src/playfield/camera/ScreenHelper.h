// Screen-shape questions for layout code: is this a tablet, and which way canvases follow.
#pragma once

#include "engine/Vector2.h"
#include "playfield/camera/InfoMainCamera.h"

class GameObject;

class ScreenHelper {
public:
    explicit ScreenHelper(const InfoMainCamera& info);

    // Safe-area width / height within the tolerance of 3:4.
    bool IsPad() const;

    // The canvas scaler on the object or its nearest ancestor that has one follows height (1) or
    // width (0); without one nothing happens.
    static void HighlyAdapted(GameObject& object);
    static void WidthAdapted(GameObject& object);

    Vector2 _sizeScreen;
    InfoMainCamera _infoMainCamera;
};
