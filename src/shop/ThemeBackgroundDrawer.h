// Paints the current theme behind everything: its two colours as a vertical gradient over the
// whole screen, with soft light spots placed from the theme's name so each theme has its own.
#pragma once

#include "engine/Component.h"

class ThemeManager;

class ThemeBackgroundDrawer : public Component {
public:
    static constexpr int SortingOrder = -1'000'000;
    static constexpr int SpotCount = 7;

    ThemeManager* themeManager = nullptr;  // none: the root's

protected:
    void OnDraw(DrawList& list) override;
};
