// A filled rectangle of the UI canvas at its object's UIElement rect: one colour or a vertical
// gradient, with optional rounded corners. Fades change its colour through IColorHolder.
#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/IColorHolder.h"

class UIImage : public Cloneable<UIImage>, public IColorHolder {
public:
    Color color;  // the top colour when the gradient is on
    bool gradient = false;
    Color gradientBottom;    // its alpha is multiplied by color's, so a fade dims both ends
    float cornerRadius = 0;  // canvas pixels before scale, clamped to half the shorter side
    int cornerSegments = 6;  // triangles per rounded corner

    Color GetColor() const override { return color; }
    void SetColor(Color value) override { color = value; }

protected:
    void OnDraw(DrawList& list) override;
};
