// The game in a window: the gameplay content with its play screen, and the run loop (the
// desktop's here, the browser's in platform/web) that can end with a screenshot of the last frame.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>

#include "app/GameScenes.h"
#include "engine/Vector2.h"

class Engine;
class IPlatform;
class PlayerPrefs;
class AdOverlayView;
class SdlPlatform;

class OnScreen {
public:
    struct RunOptions {
        std::optional<long> frames;  // none: until the window closes or a signal arrives
        std::optional<std::filesystem::path> screenshot;  // written after the last frame
        std::function<bool()> stopWhen;    // checked before each frame (the bot being done)
        std::function<void()> afterFrame;  // called after each frame (the frame meter)
    };

    // The puzzle and its controls, for GameScenes::Launch.
    static GameScenes::Content GameplayContent(PlayerPrefs* prefs, AdOverlayView* ads = nullptr);

    // Runs frames until told to stop, then delivers the quit notice (which saves the record).
    static void Run(SdlPlatform& platform, Engine& engine, const RunOptions& options,
                    const std::atomic<bool>& quitSignalled);

    // The frames alone, without the quit notice; false when the window was closed meanwhile.
    static bool RunFrames(SdlPlatform& platform, Engine& engine, const RunOptions& options,
                          const std::atomic<bool>& quitSignalled);

    // Queues a press and release over a world point, delivered in the next frame.
    static void PressAt(IPlatform& platform, Engine& engine, Vector2 world);
};
