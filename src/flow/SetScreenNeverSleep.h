// Keeps the screen from dimming while the game runs.
#pragma once

#include "engine/Component.h"
#include "engine/Screen.h"

class SetScreenNeverSleep : public Component {
protected:
    void Awake() override { Screen::SetSleepTimeout(SleepTimeout::NeverSleep); }
};
