/*
 * Turns SDL key codes, controller buttons and key presses into the engine's Key values with plain
 * functions that keep no state. Press is the entry for keyboard events and leaves the key itself
 * to Translate, while Button serves controllers on its own. Input without a counterpart becomes
 * Key::None, which callers can test for and drop.
 */
#include "platform/sdl/SdlKeys.h"

namespace SdlKeys {

Key Translate(SDL_Keycode code) {
    // SDL's codes for the digits and the letters are their characters, in order.
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    // The offset from the first letter is added to Key::A, so SDLK_d gives Key::A + 3. This holds
    // only while the engine's enum keeps A to Z, and likewise Num0 to Num9, consecutive and in
    // order.
    if (code >= SDLK_a && code <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    // The keypad's digits are not in order: 0 comes after 9.
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDLK_KP_1));
    switch (code) {
        case SDLK_KP_0:
            return Key::Num0;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_F11:
            return Key::F11;
        default:
            return Key::None;
    }
}

// The D-pad shares the arrow keys' values, so code that receives the Key cannot tell the two
// apart.
Key Button(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return Key::PadA;
        case SDL_CONTROLLER_BUTTON_B:
            return Key::PadB;
        case SDL_CONTROLLER_BUTTON_X:
            return Key::PadX;
        case SDL_CONTROLLER_BUTTON_Y:
            return Key::PadY;
        case SDL_CONTROLLER_BUTTON_START:
            return Key::PadStart;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::Right;
        default:
            return Key::None;
    }
}

KeyPress Press(const SDL_Keysym& keysym) {
    KeyPress press;
    press.key = Translate(keysym.sym);
    // KMOD_CTRL, KMOD_SHIFT and KMOD_ALT each combine the left and right key's bits, so either
    // side counts as held.
    press.ctrl = (keysym.mod & KMOD_CTRL) != 0;
    press.shift = (keysym.mod & KMOD_SHIFT) != 0;
    press.alt = (keysym.mod & KMOD_ALT) != 0;
    return press;
}

}  // namespace SdlKeys
