// The desktop keys and a gamepad. On the play screen 1-9 then 0 tap the first ten tubes in
// reading order (the top row left to right first), the arrows (a gamepad's D-pad or stick) move
// a tube cursor over every tube and Enter or Space (A) taps the selected one; Z (with or without
// Ctrl; Y) undoes, R restarts, H (X) asks for a hint, Start opens the menu. On every screen and
// panel Tab (Shift+Tab back) and, where no tubes take the arrows, the arrows move a visible
// focus over the controls, Enter, Space or A takes it, Escape (B) closes the panel on top. Enter
// also takes the win screen's next button; F11 switches full screen. A full-screen ad takes the
// keys as it takes presses. The keys come from the engine (any backend's); what they do goes
// through the backend's window commands, so a key's tap takes the same path as a player's press.
#pragma once

#include "engine/Key.h"
#include "framework/CallbackList.h"

class AdOverlayView;
class Engine;
class KeyboardCursor;
class PlayScreen;

class Keyboard {
public:
    enum class Action {
        None,
        Undo,
        Restart,
        ClosePanel,
        FullScreen,
        TapTube,
        Next,  // take the focus, the win screen's next, or the selected tube
        Hint,
        Up,
        Down,
        Left,
        Right,
        FocusNext,
        FocusBack,
        Menu,
    };
    struct Command {
        Action action = Action::None;
        int tube = -1;  // TapTube: 0 for the first tube in reading order
    };

    static Command Map(const KeyPress& press);

    // Carries out the engine's keys for as long as it lives, on the play screen, its cursor and
    // the ad overlay live at each key.
    explicit Keyboard(Engine& engine);

    // Carries one key out on the screen and its cursor (either may be none: then only F11 is
    // heard). While the overlay (may be none) shows a full-screen ad, the keys go to the ad
    // instead: Escape works its close button, the rest do nothing; F11 still switches the
    // window. Asked per key: a key before this one may have brought the ad up (undo asks for a
    // video).
    static void Apply(const KeyPress& press, Engine& engine, PlayScreen* screen,
                      KeyboardCursor* cursor, AdOverlayView* overlay);

private:
    Orin::Core::Subscription keys_;
};
