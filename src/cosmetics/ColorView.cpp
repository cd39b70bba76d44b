/*
 * Turns a view's settings into a colour id, looks that id up in the manager's palette and hands
 * the colour to the subclass's SetColor. Enabling a view paints it first and then subscribes, so
 * it repaints on OnGotNewColors until OnDisable resets the subscription.
 */
#include "cosmetics/ColorView.h"

#include <stdexcept>

#include "cosmetics/ColorManager.h"

// The scene's colour manager; a colour view never lives in a scene without one.
ColorManager& ColorView::Colors() {
    ColorManager* colors = ColorManager::Instance();
    if (!colors) throw std::logic_error("a colour view needs the scene's colour manager");
    return *colors;
}

int ColorView::ColorId() const {
    // A fixed id wins: colorSource is then ignored.
    if (useStaticColor) return static_cast<int>(gameColor);
    const ColorManager& colors = Colors();
    switch (colorSource) {
        case ColorSource::RoadBall:
            return colors.RoadBallColorId();
        case ColorSource::Player:
            return colors.PlayerColorId();
        case ColorSource::Obstacle:
            return ColorManager::ObstacleColorId();
    }
    throw std::logic_error("colour source is not implemented");
}

void ColorView::SetColor() {
    SetColor(Colors().GetColor(ColorId()));
}

void ColorView::OnEnable() {
    SetColor();
    gotNewColors = Colors().OnGotNewColors.Subscribe([this] { SetColor(); });
}
