// What the game asks of the window it runs in, and presses made on the player's behalf (the
// keys that tap a tube, a bot): every backend carries them out, each as far as it can.
#pragma once

#include <filesystem>

#include "engine/Vector2.h"

class IWindowCommands {
public:
    virtual ~IWindowCommands() = default;
    // A backend without a window of its own only remembers the setting.
    virtual bool FullScreen() const = 0;
    virtual void SetFullScreen(bool fullScreen) = 0;
    void ToggleFullScreen() { SetFullScreen(!FullScreen()); }
    // Writes the last frame as a PNG file; throws with the reason when there is no frame to
    // save (a backend that keeps no pixels, or was not asked to keep them).
    virtual void SaveScreenshot(const std::filesystem::path& file) const = 0;
    // A press and its release at a point in pixels from the top-left corner of the drawing
    // area, delivered in the next frame by the same path a player's press takes.
    virtual void TapScreen(Vector2 pixels) = 0;
};
