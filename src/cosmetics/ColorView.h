// Pushes one of the manager's colours (a per-game id, the colour of -1, or a fixed id) into the
// renderer it sits on, and again whenever the per-game ids are renewed.
#pragma once

#include <cstdint>

#include "engine/Color.h"
#include "engine/Component.h"
#include "framework/CallbackList.h"
#include "puzzle/GameColor.h"

class ColorManager;

class ColorView : public Component {
public:
    enum class ColorSource : std::int32_t { RoadBall = 0, Player = 1, Obstacle = 2 };

    ColorSource colorSource = ColorSource::RoadBall;
    bool useStaticColor = false;
    GameColor gameColor = GameColor::Color_0;

    // Throws std::logic_error for a source it does not know.
    int ColorId() const;
    void SetColor();
    virtual void SetColor(Color color) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override { gotNewColors.Reset(); }

private:
    static ColorManager& Colors();
    Orin::Core::Subscription gotNewColors;
};
