// The desktop keys: Z (with or without Ctrl) undoes, R restarts, Escape closes the panel on top,
// F11 switches full screen, and 1-9 then 0 tap the first ten tubes in order.
#pragma once

#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/Vector2.h"

class PlayScreen;

class Keyboard {
public:
    enum class Action { None, Undo, Restart, ClosePanel, FullScreen, TapTube };
    struct Command {
        Action action = Action::None;
        int tube = -1;  // TapTube: 0 for the first tube
    };

    static Command Map(SDL_Keycode key);
    // Carries the keys out on the screen (none: only F11 is heard) in the order pressed; a tube
    // key becomes a press at its tube's point through pressAt (world units), so it takes the
    // same path as a mouse press.
    static void Apply(const std::vector<SDL_Keycode>& keys, PlayScreen* screen,
                      const std::function<void()>& toggleFullScreen,
                      const std::function<void(Vector2)>& pressAt);
};
