// The SDL2 backend: a resizable, high-DPI-aware portrait window drawn with SDL_RenderGeometry,
// mouse and touch presses as taps, keys and game controllers (plugged in before or while it runs)
// as the engine's keys (SdlKeys), window and app events as
// focus / pause / quit notices, full screen on request, a
// monotonic clock paced to the target frame rate, sound through SDL_mixer, vibration through a
// haptic device or a controller's rumble (always recorded), links through SDL_OpenURL, and PNG
// screenshots of the last frame.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/AudioSink.h"
#include "engine/IPlatform.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlFont.h"
#include "platform/sdl/SdlRenderer.h"

class Engine;

class SdlPlatform final : public IPlatform, public AudioSink {
public:
    struct Options {
        std::string title = "Water Sort";
        int width = 540;  // window size in screen points, 9:16
        int height = 960;
        bool vsync = true;
        bool softwareRenderer = false;  // the software renderer (tests, screenshots, no GPU)
        bool hidden = false;
        // Links are always recorded; false keeps them from reaching the desktop (tests).
        bool openLinks = true;
        // Keeps a copy of every frame's pixels for ReadPixel and SaveScreenshot.
        bool keepFrames = false;
        // Every item handed to SDL as it comes, without the software renderer's shortcuts
        // (comparisons and benchmarks).
        bool directDrawing = false;
        // Drawable pixels per window point, for a video driver without a high-density mode
        // (tests): the window gets this many pixels a point. 0: as SDL reports it.
        int pixelsPerPoint = 0;
        std::filesystem::path font = SdlFont::kBody.debianPath;
        std::filesystem::path displayFont = SdlFont::kDisplay.debianPath;
        std::string version = WS_VERSION;
        std::string identifier = "com.orin.watersort";
        std::string persistentDataPath;
    };

    struct Vibration {
        std::optional<int> milliseconds;  // none: the standard vibration
        bool felt;                        // a haptic device or controller played it
    };

    // The standard vibration's length when a device can play it.
    static constexpr int kStandardVibrationMs = 400;
    // A frame never reports more than this much time, so a stall does not jump the game ahead.
    static constexpr float kMaxFrameSeconds = 1.0f / 3.0f;

    // Throws with SDL's reason when the window, the renderer or a font cannot be had.
    explicit SdlPlatform(Options options);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // One frame of the engine; while the app is minimised, waits (without frames) until it is
    // restored or told to quit. False once the quit notice has been delivered.
    bool Step(Engine& engine);

    // Queues SDL's quit event, as closing the window or a termination signal would.
    void RequestQuit();
    // Queues what the window's system says when the window goes out of sight and comes back
    // (the focus and the background notices): for a browser page, which is told it is hidden.
    void NotifyHidden(bool hidden);

    // IClock.
    float BeginFrame() override;
    double RealtimeSinceStartup() const override;

    // IInputSource.
    std::vector<PlatformEvent> PollEvents() override;

    // IRenderer: the size is the drawable's, in pixels.
    void Render(const DrawList& list) override;
    bool TakeRedrawRequest() override;
    // Frames drawn and shown (an unchanged picture is not shown again).
    long FramesPresented() const { return framesPresented_; }
    int ScreenWidth() const override { return width_; }
    int ScreenHeight() const override { return height_; }
    SdlRenderer& Renderer() { return *renderer_; }

    // The last frame (keepFrames): RGBA of one pixel.
    SDL_Color ReadPixel(int x, int y) const;

    // IWindowCommands: full screen on the desktop the window is on; the last frame (keepFrames)
    // as a PNG file; a tap as a left mouse button's press and release.
    bool FullScreen() const override;
    void SetFullScreen(bool fullScreen) override;
    void SaveScreenshot(const std::filesystem::path& file) const override;
    void TapScreen(Vector2 pixels) override;

    // IAppServices.
    std::string Version() const override { return options_.version; }
    std::string Identifier() const override { return options_.identifier; }
    std::string PersistentDataPath() const override { return options_.persistentDataPath; }
    void OpenURL(const std::string& url) override;
    // A desktop opens web and file links; it has no store app for market:// ones.
    bool CanOpenURL(const std::string& url) const override;
    void Vibrate(std::optional<int> milliseconds) override;
    void SetTargetFrameRate(int framesPerSecond) override { targetFrameRate_ = framesPerSecond; }
    void SetSleepTimeout(int timeout) override;

    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }
    const std::vector<Vibration>& Vibrations() const { return vibrations_; }
    bool ScreenSaverAllowed() const { return SDL_IsScreenSaverEnabled() == SDL_TRUE; }

    // AudioSink, through SDL_mixer.
    Voice Play(const AudioPlayRequest& request) override { return audio_->Play(request); }
    void Stop(Voice voice) override { audio_->Stop(voice); }
    bool IsPlaying(Voice voice) const override { return audio_->IsPlaying(voice); }
    void SetVolume(Voice voice, float volume) override { audio_->SetVolume(voice, volume); }
    SdlAudio& Audio() { return *audio_; }

    // The game controllers open now (they come and go while the game runs).
    std::size_t Controllers() const { return controllers_.size(); }

    SDL_Window* Window() const { return window_; }
    // The window's size in points, the unit of mouse positions.
    SDL_Point WindowSize() const;

private:
    using Clock = std::chrono::steady_clock;

    void Translate(const SDL_Event& event, std::vector<PlatformEvent>& out);
    void Press(PlatformEvent::Kind kind, float x, float y, std::vector<PlatformEvent>& out) const;
    void UpdateSize();
    void SetMinimised(bool minimised, std::vector<PlatformEvent>& out);
    // The renderer SdlRendererChoice picks; the software one where no other can be had.
    void CreateRenderer();
    void OpenRumble();
    void OpenCjkFonts();
    void OpenController(int deviceIndex);
    void CloseController(SDL_JoystickID instance);
    // The left stick as the arrows: one press each time it is pushed past half way.
    void StickMoved(const SDL_ControllerAxisEvent& motion, std::vector<PlatformEvent>& out);
    void CaptureFrame();
    // Gives back everything SDL handed out; also undoes a constructor that failed half-way.
    void Shutdown();

    Options options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlFont> font_;
    std::unique_ptr<SdlFont> displayFont_;
    std::unique_ptr<SdlFont> japaneseFont_;
    std::unique_ptr<SdlFont> chineseFont_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlAudio> audio_;
    SDL_Haptic* haptic_ = nullptr;
    std::vector<SDL_GameController*> controllers_;
    int stickX_ = 0;  // -1, 0 or 1: where the stick was last pushed
    int stickY_ = 0;

    int width_ = 0;  // drawable pixels
    int height_ = 0;
    bool minimised_ = false;
    bool quitDelivered_ = false;
    bool redraw_ = true;
    bool presented_ = false;
    long framesPresented_ = 0;
    std::vector<SDL_Event> held_;  // seen while waiting in the background, delivered next frame

    Clock::time_point started_ = Clock::now();
    Clock::time_point lastFrame_{};
    bool firstFrame_ = true;
    int targetFrameRate_ = -1;

    std::vector<std::string> openedUrls_;
    std::vector<Vibration> vibrations_;

    int frameWidth_ = 0;
    int frameHeight_ = 0;
    std::vector<std::uint8_t> framePixels_;  // RGBA rows of the last frame
};
