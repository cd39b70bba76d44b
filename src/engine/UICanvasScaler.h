// Scales a UI canvas laid out at a reference resolution to the screen: by width, by height, or
// in between (matchWidthOrHeight 0 follows width, 1 follows height). The factor becomes the
// canvas object's scale, so every UI element under it scales with it.
#pragma once

#include "engine/Component.h"
#include "engine/Vector2.h"

class UICanvasScaler : public Cloneable<UICanvasScaler> {
public:
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;

    // Blends the width and height ratios in log space, so 0.5 is their geometric mean.
    float ScaleFactor(float screenWidth, float screenHeight) const;
    // Applies the factor for the running screen.
    void Apply();

protected:
    void OnEnable() override { Apply(); }
    // Before drawing, so a resized window or a changed match shows in the same frame.
    void LateUpdate() override { Apply(); }
};
