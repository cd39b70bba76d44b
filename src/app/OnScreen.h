// The game in a window: the gameplay content with its play screen, and the SDL run loop that
// hands the keys to the screen and can end with a screenshot of the last frame.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>

#include "app/GameScenes.h"
#include "engine/Vector2.h"

class Engine;
class PlayerPrefs;
class AdOverlayView;
class SdlPlatform;

class OnScreen {
public:
    struct RunOptions {
        std::optional<long> frames;  // none: until the window closes or a signal arrives
        std::optional<std::filesystem::path> screenshot;  // written after the last frame
        std::function<bool()> stopWhen;  // checked before each frame (the bot being done)
    };

    // The puzzle and its controls, for GameScenes::Launch.
    static GameScenes::Content GameplayContent(PlayerPrefs* prefs, AdOverlayView* ads = nullptr);

    // Runs frames until told to stop, then delivers the quit notice (which saves the record).
    static void Run(SdlPlatform& platform, Engine& engine, const RunOptions& options,
                    const std::atomic<bool>& quitSignalled);

    // The frames alone, without the quit notice; false when the window was closed meanwhile.
    static bool RunFrames(SdlPlatform& platform, Engine& engine, const RunOptions& options,
                          const std::atomic<bool>& quitSignalled);
    // One frame with the keys it brought handed to the screen; false once the window closed.
    static bool StepFrame(SdlPlatform& platform, Engine& engine);

    static void ToggleFullScreen(SdlPlatform& platform);
    // Queues a mouse press and release over a world point, delivered in the next frame.
    static void PressAt(SdlPlatform& platform, Engine& engine, Vector2 world);
    // The same over a window pixel (a control of the canvas).
    static void PressAtPixel(SdlPlatform& platform, Vector2 pixel);
};
