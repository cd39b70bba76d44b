#include "shop/ThemeBackgroundDrawer.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <random>

#include "engine/DrawList.h"
#include "engine/Screen.h"
#include "flow/Entry.h"
#include "shop/ThemeManager.h"

namespace {
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
}  // namespace

void ThemeBackgroundDrawer::OnDraw(DrawList& list) {
    ThemeManager* themes = themeManager;
    if (!themes)
        if (Entry* entry = Entry::Instance()) themes = entry->themeManager;
    if (!themes || themes->themes.empty()) return;
    const Theme theme = themes->GetCurrentTheme();
    const auto w = static_cast<float>(Screen::width());
    const auto h = static_cast<float>(Screen::height());
    DrawTriangles out;
    // Three bands, so the middle can be a touch lighter than a straight blend.
    const Color middle = Mix(Mix(theme.top, theme.bottom, 0.5f), {1, 1, 1, 1}, 0.08f);
    const float ys[] = {0, h * 0.5f, h};
    const Color cs[] = {theme.top, middle, theme.bottom};
    for (int band = 0; band < 2; ++band) {
        const Vector2 a{0, ys[band]}, b{w, ys[band]}, c{w, ys[band + 1]}, d{0, ys[band + 1]};
        out.vertices.push_back({a, cs[band], {}});
        out.vertices.push_back({b, cs[band], {}});
        out.vertices.push_back({c, cs[band + 1], {}});
        out.vertices.push_back({a, cs[band], {}});
        out.vertices.push_back({c, cs[band + 1], {}});
        out.vertices.push_back({d, cs[band + 1], {}});
    }
    std::mt19937 random(static_cast<std::uint32_t>(std::hash<std::string>{}(theme.sprite)));
    std::uniform_real_distribution<float> unit(0, 1);
    constexpr int Segments = 28;
    for (int i = 0; i < SpotCount; ++i) {
        const Vector2 centre{unit(random) * w, unit(random) * h};
        const float radius = (0.08f + unit(random) * 0.18f) * std::min(w, h) * 1.6f;
        const Color inner{1, 1, 1, 0.05f + unit(random) * 0.07f};
        const Color edge{1, 1, 1, 0};
        for (int s = 0; s < Segments; ++s) {
            const float a0 = 2 * std::numbers::pi_v<float> * static_cast<float>(s) / Segments;
            const float a1 = 2 * std::numbers::pi_v<float> * static_cast<float>(s + 1) / Segments;
            out.vertices.push_back({centre, inner, {}});
            out.vertices.push_back(
                {centre + Vector2{std::cos(a0), std::sin(a0)} * radius, edge, {}});
            out.vertices.push_back(
                {centre + Vector2{std::cos(a1), std::sin(a1)} * radius, edge, {}});
        }
    }
    list.AddTriangles(std::move(out), SortingOrder, DrawSpace::Screen);
}
