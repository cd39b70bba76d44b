/*
 * Builds the splash picture from data files alone, with no manager objects needed. The themes,
 * palette and texts are read before the first object is made, so a reader that throws leaves no
 * half-built canvas. The background fills the canvas, while the mark and title hang on a middle
 * object that CentredPanel looks after.
 */
#include "app/screens/SplashScreen.h"

#include <string>
#include <vector>

#include "app/screens/CentredPanel.h"
#include "app/screens/ScreenWidgets.h"
#include "cosmetics/ColorManager.h"
#include "cosmetics/Theme.h"
#include "cosmetics/ThemeManager.h"
#include "engine/AssetPath.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TextCatalog.h"

using namespace screens;

namespace {
constexpr int Order = 1'000'000;
constexpr Vector2 GlassSize{190, 540};
constexpr float LayerHeight = 150;
constexpr Color Glass{1, 1, 1, 0.3f};
}  // namespace

GameObject& SplashScreen::Build(Scene& scene) {
    const std::vector<Theme> themes =
        ThemeManager::ReadThemes(AssetPath(ThemeManager::DataFileName));
    const auto palette = ColorManager::ReadPalette(AssetPath(ColorManager::DataFileName));
    const TextCatalog texts = TextCatalog::ReadFromAssets();

    GameObject& canvas = ScaledCanvas(scene, "SplashCanvas");
    // With no themes both colours are Dim, so the gradient below stays off.
    const Theme theme = themes.empty() ? Theme{"", Dim, Dim} : themes.front();
    GameObject& back = Backdrop(canvas, "Background", theme.top, Order);
    if (auto* image = back.Get<UIImage>()) {
        image->gradient = !(theme.top == theme.bottom);
        image->gradientBottom = theme.bottom;
    }
    GameObject& middle = canvas.CreateChild("Middle");
    Place(middle, {0, 0}, {0, 0}, Order + 1).raycastTarget = false;
    middle.Add<CentredPanel>().canvas = &canvas;

    // The mark: a glass holding three layers, the lowest first.
    GameObject& glass =
        Shape(middle, "Mark", {0, -160}, GlassSize, Order + 2, Glass, Glass, GlassSize.x / 2);
    for (int i = 0; i < 3; ++i) {
        // A palette of fewer than three colours leaves the remaining layers white.
        const Color colour = static_cast<std::size_t>(i) < palette.colors.size()
                                 ? palette.colors[static_cast<std::size_t>(i)].normalColor
                                 : White;
        // Positive y is down. The centres come to 165, 15 and -135, so the layers fill the glass
        // from 240 up to -210, leaving 30 below and 60 above.
        const float y = GlassSize.y / 2 - 30 - LayerHeight * (static_cast<float>(i) + 0.5f);
        Shape(glass, "Layer" + std::to_string(i), {0, y}, {GlassSize.x - 36, LayerHeight},
              Order + 3, colour, colour, i == 0 ? (GlassSize.x - 36) / 2 : 8);
    }
    Display(Text(middle, "Title", texts.Get("splash.title"), 110, White, {0, 260}, {1000, 160},
                 Order + 2));
    return canvas;
}
