#include "playfield/layout/ScreenInfo.h"

#include "engine/Engine.h"
#include "engine/Screen.h"

void ScreenInfo::Calculate() {
    const float s = Engine::Running().Camera().orthographicSize;
    const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    worldHeight = 2 * s;
    worldWidth = aspect * worldHeight;
    worldHalfHeight = s;
    worldHalfWidth = aspect * s;
    isCalculated = true;
    OnCalculated.Invoke();
}

void ScreenInfo::DoAfterCalculation(std::function<void()> action) {
    if (isCalculated)
        action();
    else
        OnCalculated.AddPersistent(std::move(action));
}
