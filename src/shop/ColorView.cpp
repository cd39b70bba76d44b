#include "shop/ColorView.h"

#include <stdexcept>

#include "flow/Entry.h"
#include "shop/ColorManager.h"

int ColorView::ColorId() const {
    if (useStaticColor) return static_cast<int>(gameColor);
    const ColorManager& colors = *Entry::Instance()->colorManager;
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
    SetColor(Entry::Instance()->colorManager->GetColor(ColorId()));
}

void ColorView::OnEnable() {
    SetColor();
    gotNewColors =
        Entry::Instance()->colorManager->OnGotNewColors.Subscribe([this] { SetColor(); });
}
