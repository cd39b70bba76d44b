#include "platform/sdl/SdlPlatform.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <SDL_image.h>  // screenshots; the browser build has no --screenshot
#endif
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <utility>

#include "engine/Engine.h"
#include "engine/Screen.h"
#include "platform/sdl/SdlKeys.h"
#include "platform/sdl/SdlRendererChoice.h"

namespace {

std::runtime_error SdlFailure(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

[[maybe_unused]] bool IsResume(const SDL_Event& event) {
    if (event.type == SDL_APP_DIDENTERFOREGROUND || event.type == SDL_QUIT) return true;
    if (event.type != SDL_WINDOWEVENT) return false;
    const Uint8 kind = event.window.event;
    return kind == SDL_WINDOWEVENT_RESTORED || kind == SDL_WINDOWEVENT_MAXIMIZED ||
           kind == SDL_WINDOWEVENT_SHOWN;
}

}  // namespace

SdlPlatform::SdlPlatform(Options options) : options_(std::move(options)) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw SdlFailure("cannot start SDL");
    try {
        // Touches are read as touches; the mouse presses SDL makes from them would tap twice.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        flags |= options_.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
        const int density = std::max(options_.pixelsPerPoint, 1);
        window_ =
            SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options_.width * density, options_.height * density, flags);
        if (!window_) throw SdlFailure("cannot open the window");
        CreateRenderer();
        if (TTF_Init() != 0)
            throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
        font_ = std::make_unique<SdlFont>(SdlFont::Locate(SdlFont::kBody, options_.font));
        displayFont_ =
            std::make_unique<SdlFont>(SdlFont::Locate(SdlFont::kDisplay, options_.displayFont));
        renderer_ = std::make_unique<SdlRenderer>(*sdlRenderer_, *font_, *displayFont_);
        OpenCjkFonts();
        if (options_.directDrawing) renderer_->SetDrawingPath(SdlRenderer::Path::Direct);
        OpenRumble();
        UpdateSize();
        // Last: the audio opens on a thread of its own, and SDL's start-up calls are not safe
        // to make beside it.
        audio_ = std::make_unique<SdlAudio>();
    } catch (...) {
        Shutdown();
        throw;
    }
}

void SdlPlatform::OpenCjkFonts() {
    // Without them Japanese and Chinese texts show as boxes, but the game still plays: a warning
    // says what to install.
    const auto open = [](const SdlFont::Family& family) -> std::unique_ptr<SdlFont> {
        try {
            return std::make_unique<SdlFont>(SdlFont::Locate(family), family.faceIndex);
        } catch (const std::exception& error) {
            Orin::Core::OrinLog::LogWarning(error.what());
            return nullptr;
        }
    };
    japaneseFont_ = open(SdlFont::kJapanese);
    chineseFont_ = open(SdlFont::kChinese);
    renderer_->SetCjkFonts(japaneseFont_.get(), chineseFont_.get());
}

SdlPlatform::~SdlPlatform() {
    Shutdown();
}

void SdlPlatform::Shutdown() {
    renderer_.reset();
    if (font_) {
        japaneseFont_.reset();
        chineseFont_.reset();
        displayFont_.reset();
        font_.reset();
        TTF_Quit();
    }
    if (haptic_) SDL_HapticClose(haptic_);
    for (SDL_GameController* controller : controllers_) SDL_GameControllerClose(controller);
    haptic_ = nullptr;
    controllers_.clear();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    sdlRenderer_ = nullptr;
    window_ = nullptr;
    // After the window: closing a device waits for its mixing thread, out of the player's sight.
    audio_.reset();
    SDL_Quit();
}

namespace {

// The OpenGL renderer string of the GL context SDL's renderer made current, or none.
std::optional<std::string_view> GlRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return std::nullopt;
    const std::string_view name = info.name;
    if (name != "opengl" && name != "opengles2" && name != "opengles") return std::nullopt;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    if (!text) return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(text));
}

}  // namespace

void SdlPlatform::CreateRenderer() {
    using Choice = SdlRendererChoice::Choice;
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const std::string_view driver = named ? named : "";
#ifdef __EMSCRIPTEN__
    // The page's WebGL is the browser's business.
    const bool gpuDevice = true;
#else
    const bool gpuDevice = SdlRendererChoice::HasGpuDevice();
#endif
    Choice choice = SdlRendererChoice::Before(options_.softwareRenderer, driver, gpuDevice);
    // The software renderer draws into the window's own surface; without this SDL would put that
    // surface through a GPU renderer (and load a GL driver) for nothing.
    const auto software = [this] {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    };
    const Uint32 vsync = options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (choice == Choice::Named && driver == "software") choice = Choice::Software;
    if (choice == Choice::Named) {
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, vsync);
    } else if (choice == Choice::Accelerated) {
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
        if (sdlRenderer_ && SdlRendererChoice::GiveUpAccelerated(GlRendererOf(sdlRenderer_))) {
            SDL_DestroyRenderer(sdlRenderer_);
            sdlRenderer_ = nullptr;
        }
    }
    if (!sdlRenderer_) software();
    if (!sdlRenderer_) throw SdlFailure("cannot create a renderer");
}

void SdlPlatform::OpenRumble() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
        for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
            SDL_Haptic* haptic = SDL_HapticOpen(i);
            if (haptic && SDL_HapticRumbleSupported(haptic) == SDL_TRUE &&
                SDL_HapticRumbleInit(haptic) == 0) {
                haptic_ = haptic;
            } else if (haptic) {
                SDL_HapticClose(haptic);
            }
        }
    }
    // Controllers are played with as well as felt: every one is opened, now and when plugged in.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(i);
}

void SdlPlatform::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    // SDL also announces the controllers that were there at the start.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* open : controllers_)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(open)) == id) return;
    if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex))
        controllers_.push_back(controller);
}

void SdlPlatform::CloseController(SDL_JoystickID instance) {
    std::erase_if(controllers_, [instance](SDL_GameController* controller) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) != instance)
            return false;
        SDL_GameControllerClose(controller);
        return true;
    });
}

bool SdlPlatform::Step(Engine& engine) {
    if (quitDelivered_) return false;
    engine.RunFrame();
    // Minimised: no frames (game time stands still) until the window comes back or must close.
    // A browser page gets no frames while hidden anyway, and must never block.
#ifndef __EMSCRIPTEN__
    while (minimised_ && !quitDelivered_) {
        SDL_Event event;
        if (!SDL_WaitEvent(&event)) break;
        held_.push_back(event);
        if (IsResume(event)) break;
    }
#endif
    return !quitDelivered_;
}

void SdlPlatform::RequestQuit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

void SdlPlatform::NotifyHidden(bool hidden) {
    const auto push = [this](Uint32 type, Uint8 windowEvent) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_WINDOWEVENT) {
            event.window.windowID = SDL_GetWindowID(window_);
            event.window.event = windowEvent;
        }
        SDL_PushEvent(&event);
    };
    if (hidden) {
        push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
        push(SDL_APP_WILLENTERBACKGROUND, 0);
    } else {
        push(SDL_APP_DIDENTERFOREGROUND, 0);
        push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
    }
}

// ---- clock -----------------------------------------------------------------------------------

float SdlPlatform::BeginFrame() {
    // Without vsync and without a target, frames still keep to 60 a second.
    // Vsync paces a frame that presents; one that presented nothing (the picture unchanged)
    // keeps to 60 a second by the clock.
    const bool pacedByPresent = options_.vsync && std::exchange(presented_, false);
    const int fps = targetFrameRate_ > 0 ? targetFrameRate_ : (pacedByPresent ? 0 : 60);
    Clock::time_point now = Clock::now();
#ifdef __EMSCRIPTEN__
    // The browser paces the frames (its animation frames); a sleep there would only spin.
    constexpr bool browserPaced = true;
#else
    constexpr bool browserPaced = false;
#endif
    if (fps > 0 && !browserPaced && !firstFrame_) {
        const auto next = lastFrame_ + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(1.0 / fps));
        if (now < next) {
            std::this_thread::sleep_until(next);
            now = Clock::now();
        }
    }
    const float delta = firstFrame_ ? 0.0f : std::chrono::duration<float>(now - lastFrame_).count();
    firstFrame_ = false;
    lastFrame_ = now;
    return std::min(delta, kMaxFrameSeconds);
}

double SdlPlatform::RealtimeSinceStartup() const {
    return std::chrono::duration<double>(Clock::now() - started_).count();
}

// ---- events ----------------------------------------------------------------------------------

std::vector<PlatformEvent> SdlPlatform::PollEvents() {
    std::vector<PlatformEvent> out;
    std::vector<SDL_Event> held = std::exchange(held_, {});
    for (const SDL_Event& event : held) Translate(event, out);
    SDL_Event event;
    while (SDL_PollEvent(&event)) Translate(event, out);
    return out;
}

void SdlPlatform::Press(PlatformEvent::Kind kind, float x, float y,
                        std::vector<PlatformEvent>& out) const {
    PlatformEvent press;
    press.kind = kind;
    press.space = PlatformEvent::Space::Screen;
    press.position = {x, y};
    out.push_back(press);
}

void SdlPlatform::SetMinimised(bool minimised, std::vector<PlatformEvent>& out) {
    if (minimised == minimised_) return;
    minimised_ = minimised;
    audio_->PauseAll(minimised);
    out.push_back({PlatformEvent::Kind::Pause, {}, {}, minimised, {}});
}

void SdlPlatform::Translate(const SDL_Event& event, std::vector<PlatformEvent>& out) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            if (!quitDelivered_) out.push_back({PlatformEvent::Kind::Quit, {}, {}, false, {}});
            quitDelivered_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetMinimised(true, out);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetMinimised(false, out);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    out.push_back({PlatformEvent::Kind::Focus, {}, {}, true, {}});
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    out.push_back({PlatformEvent::Kind::Focus, {}, {}, false, {}});
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    SetMinimised(true, out);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    SetMinimised(false, out);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    UpdateSize();
                    break;
                default:
                    break;
            }
            // What the window showed may be gone (uncovered, resized, restored).
            if (event.window.event != SDL_WINDOWEVENT_FOCUS_GAINED &&
                event.window.event != SDL_WINDOWEVENT_FOCUS_LOST)
                redraw_ = true;
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            redraw_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID)
                break;
            // Window points to drawable pixels (they differ on high-DPI screens).
            const SDL_Point points = WindowSize();
            const float sx =
                points.x > 0 ? static_cast<float>(width_) / static_cast<float>(points.x) : 1;
            const float sy =
                points.y > 0 ? static_cast<float>(height_) / static_cast<float>(points.y) : 1;
            Press(event.type == SDL_MOUSEBUTTONDOWN ? PlatformEvent::Kind::PointerDown
                                                    : PlatformEvent::Kind::PointerUp,
                  static_cast<float>(event.button.x) * sx, static_cast<float>(event.button.y) * sy,
                  out);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
            Press(event.type == SDL_FINGERDOWN ? PlatformEvent::Kind::PointerDown
                                               : PlatformEvent::Kind::PointerUp,
                  event.tfinger.x * static_cast<float>(width_),
                  event.tfinger.y * static_cast<float>(height_), out);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            OpenController(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseController(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN: {
            PlatformEvent key;
            key.kind = PlatformEvent::Kind::Key;
            key.key.key =
                SdlKeys::Button(static_cast<SDL_GameControllerButton>(event.cbutton.button));
            if (key.key.key != Key::None) out.push_back(key);
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            StickMoved(event.caxis, out);
            break;
        case SDL_KEYDOWN:
            if (!event.key.repeat) {
                PlatformEvent key;
                key.kind = PlatformEvent::Kind::Key;
                key.key = SdlKeys::Press(event.key.keysym);
                if (key.key.key != Key::None) out.push_back(key);
            }
            break;
        default:
            break;
    }
}

void SdlPlatform::StickMoved(const SDL_ControllerAxisEvent& motion,
                             std::vector<PlatformEvent>& out) {
    // Past half way is a push; it counts again only once the stick has come back near the middle.
    constexpr int kPush = 16000;
    constexpr int kRest = 8000;
    const bool horizontal = motion.axis == SDL_CONTROLLER_AXIS_LEFTX;
    if (!horizontal && motion.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    int& state = horizontal ? stickX_ : stickY_;
    const int value = motion.value;
    if (std::abs(value) < kRest) {
        state = 0;
        return;
    }
    const int pushed = value >= kPush ? 1 : value <= -kPush ? -1 : 0;
    if (pushed == 0 || pushed == state) return;
    state = pushed;
    PlatformEvent key;
    key.kind = PlatformEvent::Kind::Key;
    key.key.key =
        horizontal ? (pushed > 0 ? Key::Right : Key::Left) : (pushed > 0 ? Key::Down : Key::Up);
    out.push_back(key);
}

SDL_Point SdlPlatform::WindowSize() const {
    SDL_Point size{0, 0};
    SDL_GetWindowSize(window_, &size.x, &size.y);
    if (options_.pixelsPerPoint > 0) {
        size.x /= options_.pixelsPerPoint;
        size.y /= options_.pixelsPerPoint;
    }
    return size;
}

void SdlPlatform::UpdateSize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdlRenderer_, &w, &h) != 0 || w <= 0 || h <= 0)
        SDL_GetWindowSize(window_, &w, &h);
    width_ = std::max(w, 1);
    height_ = std::max(h, 1);
}

// ---- drawing ---------------------------------------------------------------------------------

void SdlPlatform::Render(const DrawList& list) {
    // The window may have changed size without an event yet (the first frame, some drivers).
    UpdateSize();
    Engine* engine = Engine::Current();
    const CameraView camera = engine ? engine->Camera() : CameraView{};
    renderer_->Draw(list, camera, width_, height_);
    if (options_.keepFrames) CaptureFrame();
    SDL_RenderPresent(sdlRenderer_);
    presented_ = true;
    ++framesPresented_;
}

bool SdlPlatform::TakeRedrawRequest() {
    return std::exchange(redraw_, false);
}

void SdlPlatform::CaptureFrame() {
    framePixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    if (SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_RGBA32, framePixels_.data(),
                             width_ * 4) != 0) {
        framePixels_.clear();
        throw SdlFailure("cannot read the frame back");
    }
    frameWidth_ = width_;
    frameHeight_ = height_;
}

SDL_Color SdlPlatform::ReadPixel(int x, int y) const {
    if (framePixels_.empty()) throw std::logic_error("No frame was kept (keepFrames is off)");
    if (x < 0 || y < 0 || x >= frameWidth_ || y >= frameHeight_)
        throw std::out_of_range("Pixel " + std::to_string(x) + "," + std::to_string(y) +
                                " is outside the frame");
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(frameWidth_) +
                            static_cast<std::size_t>(x)) *
                           4;
    return {framePixels_[at], framePixels_[at + 1], framePixels_[at + 2], framePixels_[at + 3]};
}

bool SdlPlatform::FullScreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlPlatform::SetFullScreen(bool fullScreen) {
    SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlPlatform::TapScreen(Vector2 pixel) {
    // Mouse events are in window points, which differ from pixels on a high-density screen.
    const int windowWidth = WindowSize().x;
    const float toPoints =
        width_ > 0 ? static_cast<float>(windowWidth) / static_cast<float>(width_) : 1.0f;
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = SDL_GetWindowID(window_);
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = static_cast<int>(pixel.x * toPoints);
        event.button.y = static_cast<int>(pixel.y * toPoints);
        SDL_PushEvent(&event);
    }
}

void SdlPlatform::SaveScreenshot(const std::filesystem::path& file) const {
#ifdef __EMSCRIPTEN__
    throw std::logic_error("Screenshots are not taken in the browser: " + file.string());
#else
    if (framePixels_.empty())
        throw std::logic_error("No frame was kept to save as " + file.string());
    // SDL only reads the pixels through the surface; the buffer is not written.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(framePixels_.data()), frameWidth_, frameHeight_, 32,
        frameWidth_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw SdlFailure("cannot save the screenshot " + file.string());
    const int result = IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) {
        throw std::runtime_error("cannot write the screenshot " + file.string() + ": " +
                                 IMG_GetError());
    }
#endif
}

// ---- device services -------------------------------------------------------------------------

void SdlPlatform::OpenURL(const std::string& url) {
    openedUrls_.push_back(url);
    if (options_.openLinks && SDL_OpenURL(url.c_str()) != 0) {
        Orin::Core::OrinLog::LogWarning("Cannot open " + url + ": " + SDL_GetError());
    }
}

bool SdlPlatform::CanOpenURL(const std::string& url) const {
#if defined(__ANDROID__)
    (void)url;
    return true;
#else
    return url.starts_with("http://") || url.starts_with("https://") || url.starts_with("file://");
#endif
}

void SdlPlatform::Vibrate(std::optional<int> milliseconds) {
    const int length = std::max(milliseconds.value_or(kStandardVibrationMs), 1);
    bool felt = false;
#ifdef __EMSCRIPTEN__
    // A phone's browser vibrates through the page (where it can: not every browser has it).
    felt = EM_ASM_INT({ return Module.wsPage && Module.wsPage.vibrate($0) ? 1 : 0; }, length) != 0;
#endif
    if (haptic_) {
        felt = SDL_HapticRumblePlay(haptic_, 0.75f, static_cast<Uint32>(length)) == 0;
    } else {
        for (SDL_GameController* controller : controllers_)
            if (SDL_GameControllerHasRumble(controller) == SDL_TRUE)
                felt = SDL_GameControllerRumble(controller, 0xC000, 0xC000,
                                                static_cast<Uint32>(length)) == 0 ||
                       felt;
    }
    vibrations_.push_back({milliseconds, felt});
}

void SdlPlatform::SetSleepTimeout(int timeout) {
    // SDL can only keep the screen awake or leave it to the system; a length of its own is not
    // something a desktop or phone lets an app set.
    if (timeout == SleepTimeout::NeverSleep) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}
