// One thing that happened outside the game since the last frame: a pointer, a key or an
// app-state change.
#pragma once

#include "engine/Key.h"
#include "engine/Vector2.h"

struct PlatformEvent {
    enum class Kind { PointerDown, PointerUp, Focus, Pause, Quit, Key };
    enum class Space { Screen, World };

    Kind kind = Kind::PointerDown;
    Space space = Space::Screen;
    Vector2 position;    // pointer events: pixels from the top-left corner, or world units
    bool state = false;  // focus: gained; pause: paused
    KeyPress key;        // key events
};
