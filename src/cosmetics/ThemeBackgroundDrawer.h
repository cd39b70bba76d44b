// Paints a theme behind everything: its two colours as a vertical gradient over the whole
// screen, lightened a touch in the middle. The theme is the one whose picture the image names
// (the background displayer keeps that name on the chosen theme), else the current one.
#pragma once

#include "cosmetics/Theme.h"
#include "engine/Component.h"

class ThemeManager;
class QuadRenderer;

class ThemeBackgroundDrawer : public Component {
public:
    static constexpr int SortingOrder = -1'000'000;
    static constexpr int Bands = 48;

    ThemeManager* themeManager = nullptr;  // none: the root's
    const QuadRenderer* image = nullptr;   // the picture holder; none: the current theme

protected:
    void OnDraw(DrawList& list) override;

private:
    Theme Shown(const ThemeManager& themes) const;
};
