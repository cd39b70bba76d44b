// SDL's key codes as the engine's keys: the one place the SDL backend (and the browser's, which
// is built on it) names a key.
#pragma once

#include <SDL.h>

#include "engine/Key.h"

namespace SdlKeys {

// Key::None for a key the game does not listen to.
Key Translate(SDL_Keycode code);
// A game controller's button: the face buttons and start as the pad's keys, the D-pad as the
// arrows; Key::None for the others.
Key Button(SDL_GameControllerButton button);
// A key press with the modifiers SDL reports held.
KeyPress Press(const SDL_Keysym& keysym);

}  // namespace SdlKeys
