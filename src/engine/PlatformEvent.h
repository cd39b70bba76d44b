// One thing that happened outside the game since the last frame: a pointer or an app-state change.
#pragma once

#include "engine/Vector2.h"

struct PlatformEvent {
    enum class Kind { PointerDown, PointerUp, Focus, Pause, Quit };
    enum class Space { Screen, World };

    Kind kind = Kind::PointerDown;
    Space space = Space::Screen;
    Vector2 position;    // pointer events: pixels from the top-left corner, or world units
    bool state = false;  // focus: gained; pause: paused
};
