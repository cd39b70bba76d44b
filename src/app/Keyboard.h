// The desktop keys: Z (with or without Ctrl) undoes, R restarts, H asks for a hint, Escape closes
// the panel on top, Enter takes the win screen's next button, F11 switches full screen, and 1-9
// then 0 tap the first ten tubes in order. A full-screen ad takes the keys as it takes presses.
#pragma once

#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/Vector2.h"

class PlayScreen;
class AdOverlayView;

class Keyboard {
public:
    enum class Action { None, Undo, Restart, ClosePanel, FullScreen, TapTube, Next, Hint };
    struct Command {
        Action action = Action::None;
        int tube = -1;  // TapTube: 0 for the first tube
    };

    static Command Map(SDL_Keycode key);
    // Carries the keys out on the screen (none: only F11 is heard) in the order pressed; a tube
    // key becomes a press at its tube's point through pressAt (world units), so it takes the
    // same path as a mouse press. While the overlay (may be none) shows a full-screen ad, the
    // keys go to the ad instead: Escape works its close button, the rest do nothing; F11 still
    // switches the window.
    static void Apply(const std::vector<SDL_Keycode>& keys, PlayScreen* screen,
                      AdOverlayView* overlay, const std::function<void()>& toggleFullScreen,
                      const std::function<void(Vector2)>& pressAt);
};
