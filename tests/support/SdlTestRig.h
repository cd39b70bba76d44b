// Runs small scenes on the real SDL backend with no display or sound card: the offscreen video
// driver, the software renderer and the dummy audio driver. Scenes draw through Painter; presses
// and app events are injected as real SDL events; pixels are read back from the kept frame.
#pragma once

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "platform/sdl/SdlPlatform.h"

// Draws whatever a test hands it, every frame.
class Painter : public Component {
public:
    std::vector<DrawItem> items;

    void Triangle(Vector2 a, Vector2 b, Vector2 c, Color color, int order,
                  DrawSpace space = DrawSpace::World) {
        items.push_back(
            {order, space, DrawTriangles{{{a, color, {}}, {b, color, {}}, {c, color, {}}}}});
    }
    // An axis-aligned rectangle from its lower-left to its upper-right corner (world units).
    void Rect(Vector2 low, Vector2 high, Color color, int order, int texture = -1) {
        items.push_back({order, DrawSpace::World,
                         DrawQuad{{Vector2{low.x, low.y}, Vector2{high.x, low.y},
                                   Vector2{high.x, high.y}, Vector2{low.x, high.y}},
                                  texture,
                                  color}});
    }
    void Text(std::string text, Vector2 at, float size, Color color, TextAlign align,
              DrawSpace space = DrawSpace::Screen) {
        items.push_back({0, space, DrawText{std::move(text), at, size, color, align}});
    }

protected:
    void OnDraw(DrawList& list) override {
        for (const DrawItem& item : items) list.Add(item);
    }
};

inline SdlPlatform::Options HeadlessSdlOptions(int width, int height, int pixelsPerPoint = 0) {
    // Before SDL_Init, so the machine needs no display and no sound card.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // An offscreen window never has the focus, which SDL's controllers otherwise wait for.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    SdlPlatform::Options options;
    options.width = width;
    options.height = height;
    options.softwareRenderer = true;
    options.vsync = false;
    options.openLinks = false;
    options.keepFrames = true;
    options.pixelsPerPoint = pixelsPerPoint;
    options.persistentDataPath = std::string(WS_BINARY_DIR) + "/e2e-data";
    return options;
}

class SdlTestRig {
public:
    // A window of width x height points, pixelsPerPoint drawable pixels to a point if given.
    explicit SdlTestRig(int width = 540, int height = 960, int pixelsPerPoint = 0)
        : platform_(
              std::make_unique<SdlPlatform>(HeadlessSdlOptions(width, height, pixelsPerPoint))),
          engine_(std::make_unique<Engine>(*platform_)) {
        // Frames as fast as they go: these tests count frames, not seconds.
        platform_->SetTargetFrameRate(100000);
    }
    ~SdlTestRig() {
        engine_.reset();  // the scene goes before the backend it draws on
        platform_.reset();
    }
    SdlTestRig(const SdlTestRig&) = delete;
    SdlTestRig& operator=(const SdlTestRig&) = delete;

    SdlPlatform& Platform() { return *platform_; }
    Engine& GetEngine() { return *engine_; }
    CameraView& Camera() { return engine_->Camera(); }

    void Build(const std::function<void(Scene&)>& builder) {
        engine_->ActiveScene().Build(builder);
    }
    // Runs frames the way the program does; false when the quit notice ended the run.
    bool RunFrames(int count) {
        for (int i = 0; i < count; ++i)
            if (!platform_->Step(*engine_)) return false;
        return true;
    }

    SDL_Color Pixel(int x, int y) const { return platform_->ReadPixel(x, y); }
    // The pixel under a world point, through the camera.
    SDL_Color PixelAt(Vector2 world) {
        const Vector2 screen = engine_->Camera().WorldToScreen(world, platform_->ScreenWidth(),
                                                               platform_->ScreenHeight());
        return Pixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }

    void Push(SDL_Event event) { SDL_PushEvent(&event); }
    void PushWindowEvent(SDL_WindowEventID kind) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(platform_->Window());
        event.window.event = static_cast<Uint8>(kind);
        Push(event);
    }
    // A left-button press and release at window points.
    void PushClick(int x, int y, Uint32 mouse = 0) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.windowID = SDL_GetWindowID(platform_->Window());
            event.button.which = mouse;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = x;
            event.button.y = y;
            Push(event);
        }
    }
    // A finger down and up at a point given as fractions of the window.
    void PushTouch(float x, float y) {
        for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
            SDL_Event event{};
            event.type = type;
            event.tfinger.touchId = 1;
            event.tfinger.fingerId = 1;
            event.tfinger.x = x;
            event.tfinger.y = y;
            Push(event);
        }
    }

private:
    std::unique_ptr<SdlPlatform> platform_;
    std::unique_ptr<Engine> engine_;
};

// A game controller that exists only in SDL (no device needed), plugged in on creation.
class VirtualController {
public:
    VirtualController() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        device_ = SDL_JoystickAttachVirtualEx(&desc);
        if (device_ >= 0) joystick_ = SDL_JoystickOpen(device_);
    }
    ~VirtualController() { Unplug(); }
    VirtualController(const VirtualController&) = delete;
    VirtualController& operator=(const VirtualController&) = delete;

    bool Plugged() const { return joystick_ != nullptr; }
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    }
    void Axis(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick_, axis, value);
    }
    void Unplug() {
        if (!joystick_) return;
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        SDL_JoystickDetachVirtual(device_);
    }

private:
    int device_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

inline bool CloseColour(SDL_Color a, SDL_Color b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

inline bool SameColour(SDL_Color a, SDL_Color b) {
    return CloseColour(a, b, 2);
}

inline std::string Describe(SDL_Color c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}
