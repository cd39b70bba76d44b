// The desktop keys: Z (with or without Ctrl) undoes, R restarts, H asks for a hint, Escape closes
// the panel on top, Enter takes the win screen's next button, F11 switches full screen, and 1-9
// then 0 tap the first ten tubes in order. A full-screen ad takes the keys as it takes presses.
// The keys come from the engine (any backend's); what they do goes through the backend's window
// commands, so a key's tap takes the same path as a player's press.
#pragma once

#include "engine/Key.h"
#include "framework/CallbackList.h"

class AdOverlayView;
class Engine;
class PlayScreen;

class Keyboard {
public:
    enum class Action { None, Undo, Restart, ClosePanel, FullScreen, TapTube, Next, Hint };
    struct Command {
        Action action = Action::None;
        int tube = -1;  // TapTube: 0 for the first tube
    };

    static Command Map(const KeyPress& press);

    // Carries out the engine's keys for as long as it lives, on the play screen and the ad
    // overlay live at each key.
    explicit Keyboard(Engine& engine);

    // Carries one key out on the screen (none: only F11 is heard). While the overlay (may be
    // none) shows a full-screen ad, the keys go to the ad instead: Escape works its close
    // button, the rest do nothing; F11 still switches the window. Asked per key: a key before
    // this one may have brought the ad up (undo asks for a video).
    static void Apply(const KeyPress& press, Engine& engine, PlayScreen* screen,
                      AdOverlayView* overlay);

private:
    Orin::Core::Subscription keys_;
};
