/*
 * Picks a theme and paints it as a stack of opaque horizontal bands. OnDraw finds the manager,
 * gets the theme from Shown, blends a colour for each band and submits all the triangles in one
 * call. With no manager or no themes it draws nothing.
 */
#include "cosmetics/ThemeBackgroundDrawer.h"

#include <cmath>

#include "cosmetics/ThemeManager.h"
#include "engine/DrawList.h"
#include "engine/QuadRenderer.h"
#include "engine/Screen.h"

namespace {
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
}  // namespace

Theme ThemeBackgroundDrawer::Shown(const ThemeManager& themes) const {
    if (image && !image->sprite.empty())
        for (const Theme& theme : themes.themes)
            if (theme.sprite == image->sprite) return theme;
    // Also reached when the image's name matches no theme.
    return themes.GetCurrentTheme();
}

void ThemeBackgroundDrawer::OnDraw(DrawList& list) {
    ThemeManager* themes = themeManager ? themeManager : ThemeManager::Instance();
    if (!themes || themes->themes.empty()) return;
    const Theme theme = Shown(*themes);
    const auto w = static_cast<float>(Screen::width());
    const auto h = static_cast<float>(Screen::height());
    DrawTriangles out;
    // Opaque flat bands: the software renderer fills them far faster than a blended gradient,
    // and at this count the steps do not show.
    const Color middle = Mix(Mix(theme.top, theme.bottom, 0.5f), {1, 1, 1, 1}, 0.08f);
    for (int band = 0; band < Bands; ++band) {
        const float t = (static_cast<float>(band) + 0.5f) / Bands;
        // Each half of the screen has its own blend. Band 12 has t = 12.5 / 48, about 0.26, and so
        // lies 0.52 of the way from top to middle.
        Color c = t < 0.5f ? Mix(theme.top, middle, t * 2) : Mix(middle, theme.bottom, t * 2 - 1);
        c.a = 1;
        // A band's lower edge uses the same formula as the next band's upper edge, so rounding
        // leaves no gap or overlap.
        const float y0 = std::floor(h * static_cast<float>(band) / Bands);
        const float y1 = std::floor(h * static_cast<float>(band + 1) / Bands);
        const Vector2 a{0, y0}, b{w, y0}, cc{w, y1}, d{0, y1};
        for (Vector2 p : {a, b, cc, a, cc, d}) out.vertices.push_back({p, c, {}});
    }
    list.AddTriangles(std::move(out), SortingOrder, DrawSpace::Screen);
}
