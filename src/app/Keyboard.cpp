/*
 * Turns key codes into commands and carries them out in the order pressed. Map is a plain lookup;
 * Apply sends each command through three gates: full screen is handled first, an ad on show then
 * takes the rest, and what is left reaches the play screen. Tube keys do not touch a tube directly
 * but become a press at the point the screen gives.
 */
#include "app/Keyboard.h"

#include "app/AdOverlayView.h"
#include "app/PlayScreen.h"

Keyboard::Command Keyboard::Map(SDL_Keycode key) {
    switch (key) {
        case SDLK_z:
            return {Action::Undo};
        case SDLK_r:
            return {Action::Restart};
        case SDLK_h:
            return {Action::Hint};
        case SDLK_ESCAPE:
            return {Action::ClosePanel};
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return {Action::Next};
        case SDLK_F11:
            return {Action::FullScreen};
        case SDLK_0:
            return {Action::TapTube, 9};
        default:
            break;
    }
    // SDL numbers these keys in a row, so 1 gives tube 0 and 9 gives tube 8; 0 sits before 1 and
    // has its own case above.
    if (key >= SDLK_1 && key <= SDLK_9) return {Action::TapTube, static_cast<int>(key - SDLK_1)};
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return {Action::TapTube, static_cast<int>(key - SDLK_KP_1)};
    // The keypad's 0 comes after its 9 in SDL's codes, so the range above misses it.
    if (key == SDLK_KP_0) return {Action::TapTube, 9};
    return {};
}

void Keyboard::Apply(const std::vector<SDL_Keycode>& keys, PlayScreen* screen,
                     AdOverlayView* overlay, const std::function<void()>& toggleFullScreen,
                     const std::function<void(Vector2)>& pressAt) {
    for (const SDL_Keycode key : keys) {
        const Command command = Map(key);
        if (command.action == Action::FullScreen) {
            if (toggleFullScreen) toggleFullScreen();
            continue;
        }
        // Asked per key: a key before this one may have brought the ad up (undo asks for a video).
        if (overlay && overlay->Current()) {
            if (command.action == Action::ClosePanel) overlay->CloseCurrent();
            continue;
        }
        if (!screen) continue;
        switch (command.action) {
            case Action::Undo:
                screen->Undo();
                break;
            case Action::Restart:
                screen->Restart();
                break;
            case Action::Hint:
                screen->Hint();
                break;
            case Action::ClosePanel:
                screen->CloseTopPanel();
                break;
            case Action::Next:
                screen->PressNext();
                break;
            case Action::TapTube:
                // No point comes back when the tube does not exist or a panel covers the
                // playfield, and the key is then dropped.
                if (const auto at = screen->TubeTapPoint(static_cast<std::size_t>(command.tube));
                    at && pressAt)
                    pressAt(*at);
                break;
            default:
                break;
        }
    }
}
