// Paints the current theme behind everything: its two colours as a vertical gradient over the
// whole screen, lightened a touch in the middle.
#pragma once

#include "engine/Component.h"

class ThemeManager;

class ThemeBackgroundDrawer : public Component {
public:
    static constexpr int SortingOrder = -1'000'000;
    static constexpr int Bands = 48;

    ThemeManager* themeManager = nullptr;  // none: the root's

protected:
    void OnDraw(DrawList& list) override;
};
