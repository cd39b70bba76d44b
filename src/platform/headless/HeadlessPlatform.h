// The headless backend: exact 1/60 s frames, a scripted real-time clock, scripted presses, keys
// and app-state changes, no drawing; everything the game asks of the device is recorded for tests.
// It takes no draw list unless told to (tests that look at what would be drawn): building one
// is most of a headless frame's work.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "engine/IPlatform.h"

class HeadlessPlatform final : public IPlatform {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    // IClock: every frame lasts exactly kFrameSeconds of real time.
    float BeginFrame() override;
    double RealtimeSinceStartup() const override { return realtime_; }
    // Real time passing without frames (the app in the background, a stalled device).
    void AdvanceRealTime(double seconds) { realtime_ += seconds; }

    // IInputSource: scripted events are delivered at the start of the next frame.
    std::vector<PlatformEvent> PollEvents() override;
    void PressWorld(Vector2 world) { Pointer(PlatformEvent::Kind::PointerDown, world, true); }
    void ReleaseWorld(Vector2 world) { Pointer(PlatformEvent::Kind::PointerUp, world, true); }
    void PressScreen(Vector2 pixels) { Pointer(PlatformEvent::Kind::PointerDown, pixels, false); }
    void ReleaseScreen(Vector2 pixels) { Pointer(PlatformEvent::Kind::PointerUp, pixels, false); }
    // A press and its release in the same frame.
    void TapWorld(Vector2 world);
    void PressKey(Key key, bool ctrl = false);
    void SetFocus(bool focused) {
        events_.push_back({PlatformEvent::Kind::Focus, {}, {}, focused, {}});
    }
    void SetPause(bool paused) {
        events_.push_back({PlatformEvent::Kind::Pause, {}, {}, paused, {}});
    }
    void RequestQuit() { events_.push_back({PlatformEvent::Kind::Quit, {}, {}, false, {}}); }

    // IRenderer: keeps the last list, when it takes one.
    void Render(const DrawList& list) override;
    bool Draws() const override { return draws_; }
    void SetDraws(bool draws) { draws_ = draws; }
    int ScreenWidth() const override { return width_; }
    int ScreenHeight() const override { return height_; }
    void SetScreenSize(int width, int height);
    const DrawList& LastDrawList() const { return lastDrawList_; }
    int FramesRendered() const { return framesRendered_; }

    // IWindowCommands: full screen is only remembered; there are no pixels to save.
    bool FullScreen() const override { return fullScreen_; }
    void SetFullScreen(bool fullScreen) override { fullScreen_ = fullScreen; }
    void SaveScreenshot(const std::filesystem::path& file) const override;
    void TapScreen(Vector2 pixels) override;

    // IAppServices.
    std::string Version() const override { return version_; }
    std::string Identifier() const override { return identifier_; }
    // A folder under the system's temporary folder unless a test sets one.
    std::string PersistentDataPath() const override;
    void OpenURL(const std::string& url) override { openedUrls_.push_back(url); }
    // Web links always; app links (market://) as a phone does, unless told to act as a desktop.
    bool CanOpenURL(const std::string& url) const override;
    void SetCanOpenAppLinks(bool can) { canOpenAppLinks_ = can; }
    void Vibrate(std::optional<int> milliseconds) override { vibrations_.push_back(milliseconds); }
    void SetTargetFrameRate(int fps) override { frameRates_.push_back(fps); }
    void SetSleepTimeout(int timeout) override { sleepTimeouts_.push_back(timeout); }

    void SetVersion(std::string version) { version_ = std::move(version); }
    void SetIdentifier(std::string identifier) { identifier_ = std::move(identifier); }
    void SetPersistentDataPath(std::string path) { dataPath_ = std::move(path); }

    // What the game asked for, oldest first.
    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }
    // One entry per vibration; no duration for the standard one.
    const std::vector<std::optional<int>>& Vibrations() const { return vibrations_; }
    const std::vector<int>& TargetFrameRates() const { return frameRates_; }
    const std::vector<int>& SleepTimeouts() const { return sleepTimeouts_; }

private:
    void Pointer(PlatformEvent::Kind kind, Vector2 position, bool world);

    double realtime_ = 0;
    std::vector<PlatformEvent> events_;
    DrawList lastDrawList_;
    bool draws_ = false;
    bool fullScreen_ = false;
    int framesRendered_ = 0;
    int width_ = 1080;
    int height_ = 1920;
    std::string version_ = WS_VERSION;
    std::string identifier_ = "com.orin.watersort";
    std::string dataPath_;
    std::vector<std::string> openedUrls_;
    bool canOpenAppLinks_ = true;
    std::vector<std::optional<int>> vibrations_;
    std::vector<int> frameRates_;
    std::vector<int> sleepTimeouts_;
};
