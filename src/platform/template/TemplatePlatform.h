// The starting point for a new backend: every call the engine makes of one (engine/IPlatform.h),
// each with what it must do. As it stands it runs the game with nothing to see or hear: a
// steady clock, no input but what is queued, no drawing. Copy this folder to platform/<name>/,
// rename the class, put the system's calls in the bodies, and add the folder to
// scripts/check-layers and CMakeLists.txt as the other backends are. A backend includes only
// engine/ and framework/ (and its system's headers); the game never includes it, app/ does.
//
// The backends there are, for comparison: platform/headless (exact frames, scripted input, for
// tests and bots), platform/sdl (a desktop window), platform/web (the SDL one in a browser page,
// under the page's frame loop).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/IPlatform.h"

class TemplatePlatform final : public IPlatform {
public:
    // ---- IClock ----------------------------------------------------------------------------
    // Called once at the start of every frame, before the events. Answers the real seconds since
    // the last frame (0 for the first), capped so a stall does not jump the game ahead. A
    // backend that paces its own frames waits here for the target frame rate.
    float BeginFrame() override;
    // Real seconds since start, going on while the app is in the background.
    double RealtimeSinceStartup() const override { return realtime_; }

    // ---- IInputSource ----------------------------------------------------------------------
    // Everything that happened since the last call, oldest first, as PlatformEvents: pointer
    // presses and releases in pixels from the top-left corner (Space::Screen), keys as the
    // engine's Key (translate the system's codes in one place, as platform/sdl/SdlKeys does;
    // leave out repeats and keys the game does not know), and the app's notices: Focus (the
    // window gained or lost it), Pause (went to the background or came back) and Quit (once:
    // the game saves on it).
    std::vector<PlatformEvent> PollEvents() override;

    // ---- IRenderer -------------------------------------------------------------------------
    // Draws one frame's list: items lowest sorting order first, world items through
    // Engine::Current()->Camera(), cleared to the camera's background first. Leave the
    // system's drawing state as it was found. A backend that draws nothing answers false from
    // Draws(), and the engine then builds no list.
    void Render(const DrawList& list) override;
    bool Draws() const override { return false; }
    // The drawing area in pixels (not the window's points, on a high-density screen).
    int ScreenWidth() const override { return 1080; }
    int ScreenHeight() const override { return 1920; }

    // ---- IAppServices ----------------------------------------------------------------------
    std::string Version() const override { return WS_VERSION; }
    std::string Identifier() const override { return "com.orin.watersort"; }
    // A folder the game may write its record and preferences in; it must survive a restart.
    std::string PersistentDataPath() const override;
    // Opens a link in the system's browser or store (a failure is logged, not thrown).
    void OpenURL(const std::string& url) override { openedUrls_.push_back(url); }
    // Whether OpenURL can reach what the link names (market:// needs a store app).
    bool CanOpenURL(const std::string& url) const override;
    // No duration: the device's standard vibration. A device without one does nothing.
    void Vibrate(std::optional<int> milliseconds) override { (void)milliseconds; }
    // -1: as fast as the display refreshes; otherwise at most this many frames a second.
    void SetTargetFrameRate(int framesPerSecond) override { targetFrameRate_ = framesPerSecond; }
    // SleepTimeout::NeverSleep keeps the screen on; anything else leaves it to the system.
    void SetSleepTimeout(int timeout) override { (void)timeout; }

    // ---- IWindowCommands -------------------------------------------------------------------
    // Full screen on or off (the F11 key); a backend without a window only remembers it.
    bool FullScreen() const override { return fullScreen_; }
    void SetFullScreen(bool fullScreen) override { fullScreen_ = fullScreen; }
    // The last frame as a PNG file (--screenshot); throws with the reason when there is none.
    void SaveScreenshot(const std::filesystem::path& file) const override;
    // A press and its release at a pixel, delivered in the next frame's PollEvents the way a
    // player's would be (the number keys tap tubes through this, and so does the bot).
    void TapScreen(Vector2 pixels) override;

    // For a program (or a test) driving it: the quit notice in the next frame.
    void RequestQuit();
    int TargetFrameRate() const { return targetFrameRate_; }
    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }

private:
    double realtime_ = 0;
    int targetFrameRate_ = -1;
    bool fullScreen_ = false;
    std::vector<PlatformEvent> queued_;
    std::vector<std::string> openedUrls_;
};
