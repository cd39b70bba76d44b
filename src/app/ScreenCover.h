// A full-screen colour on the UI canvas (the gameplay scene's fade-in image).
#pragma once

#include <limits>

#include "engine/Component.h"
#include "engine/DrawList.h"
#include "engine/IColorHolder.h"
#include "engine/Screen.h"

class ScreenCover : public Component, public IColorHolder {
public:
    Color color{0, 0, 0, 1};
    // Above everything: a tube lifted during the fade (its group order counts in thousands), the
    // play screen and the ad overlay all stay under it.
    int sortingOrder = std::numeric_limits<int>::max();

    Color GetColor() const override { return color; }
    void SetColor(Color value) override { color = value; }

protected:
    void OnDraw(DrawList& list) override {
        if (color.a <= 0) return;
        const auto w = static_cast<float>(Screen::width());
        const auto h = static_cast<float>(Screen::height());
        list.AddQuad({{Vector2{0, h}, Vector2{w, h}, Vector2{w, 0}, Vector2{0, 0}}, -1, color},
                     sortingOrder, DrawSpace::Screen);
    }
};
