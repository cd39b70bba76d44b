/*
 * Runs the game in an SDL window and links its input to the play screen. Run loops over StepFrame
 * through RunFrames, then asks for the quit and keeps stepping until the platform reports the end.
 * StepFrame advances the engine first and hands over the keys afterwards, so a tube key ends up as
 * mouse events in SDL's queue for a later frame. On the way such a press goes from world point to
 * pixel to window point.
 */
#include "app/OnScreen.h"

#include "app/AdOverlayViewPanel.h"
#include "app/GameScreens.h"
#include "app/GameplaySceneBuilder.h"
#include "app/Keyboard.h"
#include "app/PlayScreen.h"
#include "engine/Engine.h"
#include "engine/TextCatalog.h"
#include "platform/sdl/SdlPlatform.h"

#ifdef __EMSCRIPTEN__
#include "app/WebRun.h"
#endif

GameScenes::Content OnScreen::GameplayContent(PlayerPrefs* prefs, AdOverlayView* ads) {
    // Both pointers are captured as they are, so the store and the overlay must outlive the
    // returned function; the assets are read when it runs.
    return [prefs, ads](Scene& scene, Entry& entry) {
        const auto settings = GameplaySceneBuilder::Settings::ReadFromAssets();
        const GameplayScene game = GameplaySceneBuilder::Build(scene, entry, settings);
        GameScreens::Build(scene, entry, game, TextCatalog::ReadFromAssets(), prefs,
                           WinScreen::Settings::ReadFromAssets(), true, ads);
    };
}

void OnScreen::ToggleFullScreen(SdlPlatform& platform) {
    SDL_Window* window = platform.Window();
    // The desktop flag includes the plain full-screen bit, so this holds for either kind of full
    // screen.
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void OnScreen::PressAt(SdlPlatform& platform, Engine& engine, Vector2 world) {
    PressAtPixel(platform, engine.Camera().WorldToScreen(world, platform.ScreenWidth(),
                                                         platform.ScreenHeight()));
}

void OnScreen::PressAtPixel(SdlPlatform& platform, Vector2 pixel) {
    // Mouse events are in window points, which differ from pixels on a high-density screen.
    const int windowWidth = platform.WindowSize().x;
    // A window 800 points wide with 1600 pixels gives 0.5, so pixel 600 becomes point 300. A width
    // of zero falls back to 1 rather than dividing by it.
    const float toPoints =
        platform.ScreenWidth() > 0
            ? static_cast<float>(windowWidth) / static_cast<float>(platform.ScreenWidth())
            : 1.0f;
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = SDL_GetWindowID(platform.Window());
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = static_cast<int>(pixel.x * toPoints);
        event.button.y = static_cast<int>(pixel.y * toPoints);
        // SDL copies the event into its queue, so the local may go out of scope.
        SDL_PushEvent(&event);
    }
}

void OnScreen::Run(SdlPlatform& platform, Engine& engine, const RunOptions& options,
                   const std::atomic<bool>& quitSignalled) {
#ifdef __EMSCRIPTEN__
    // The page drives the frames; this does not return.
    WebRun::Run(platform, engine);
#endif
    // False means a step already reported the end, so no second quit is asked for.
    if (!RunFrames(platform, engine, options, quitSignalled)) return;
    platform.RequestQuit();
    while (platform.Step(engine)) {
    }
}

bool OnScreen::RunFrames(SdlPlatform& platform, Engine& engine, const RunOptions& options,
                         const std::atomic<bool>& quitSignalled) {
    bool running = true;
    for (long frame = 0; running && (!options.frames || frame < *options.frames); ++frame) {
        // A signal becomes the quit notice at a frame boundary, so a save in progress finishes.
        if (quitSignalled || (options.stopWhen && options.stopWhen())) break;
        running = StepFrame(platform, engine);
    }
    if (options.screenshot) platform.SaveScreenshot(*options.screenshot);
    // Leaving by the break or the frame limit keeps this true, which tells Run to send the quit
    // notice.
    return running;
}

bool OnScreen::StepFrame(SdlPlatform& platform, Engine& engine) {
    const bool running = platform.Step(engine);
    const std::vector<SDL_Keycode> keys = platform.TakeKeyPresses();
    if (keys.empty()) return running;
    const auto screens = engine.LiveComponents<PlayScreen>();
    const auto overlays = engine.LiveComponents<AdOverlayViewPanel>();
    Keyboard::Apply(
        keys, screens.empty() ? nullptr : screens.front(),
        overlays.empty() ? nullptr : overlays.front()->View(),
        [&platform] { ToggleFullScreen(platform); },
        [&platform, &engine](Vector2 world) { PressAt(platform, engine, world); });
    return running;
}
