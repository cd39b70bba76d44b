#include "app/WebRun.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <SDL.h>

#include "app/OnScreen.h"
#include "app/PlayScreen.h"
#include "engine/Engine.h"
#include "engine/TextCatalog.h"
#include "flow/Entry.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerDataObject.h"
#include "persistence/PlayerDataSaver.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/web/WebPage.h"
#include "playfield/layout/LevelDrawer.h"
#include "playfield/tube/Tube.h"

namespace {

SdlPlatform* page = nullptr;
Engine* game = nullptr;
bool running = true;
bool savedThisFrame = false;
std::function<std::optional<Vector2>(WebRun::Button)> buttonPoints;

void Push(Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_WINDOWEVENT) {
        event.window.windowID = SDL_GetWindowID(page->Window());
        event.window.event = windowEvent;
    }
    SDL_PushEvent(&event);
}

// A save writes the in-memory folder; the browser's copy follows once the frame is over.
void Frame() {
    if (!running) return;
    const double started = emscripten_get_now();
    running = OnScreen::StepFrame(*page, *game);
    WebPage::ReportFrame(emscripten_get_now() - started);
    if (savedThisFrame || !running) WebPage::SyncStorage();
    savedThisFrame = false;
    if (!running) WebPage::StopMainLoop();
}

// Hidden pages get no animation frames: the notices are delivered by a frame run at once.
void Hidden(bool hidden) {
    if (!running) return;
    if (hidden) {
        Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
        Push(SDL_APP_WILLENTERBACKGROUND);
        Frame();
    } else {
        Push(SDL_APP_DIDENTERFOREGROUND);
        Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
    }
}

// The quit notice saves the record; the page may be gone right after, so it happens here.
void PageHidden() {
    if (!running) return;
    page->RequestQuit();
    for (int frame = 0; running && frame < 4; ++frame) Frame();
}

}  // namespace

// For testers and the browser test, like the number keys: where tube `index` takes a tap, in
// CSS pixels from the canvas's top left; -1 when there is no such tube.
extern "C" EMSCRIPTEN_KEEPALIVE double ws_tube_tap_point(int index, int vertical) {
    if (!game || !page || index < 0) return -1;
    const auto screens = game->LiveComponents<PlayScreen>();
    if (screens.empty()) return -1;
    const auto world = screens.front()->TubeTapPoint(static_cast<std::size_t>(index));
    if (!world) return -1;
    const Vector2 pixel =
        game->Camera().WorldToScreen(*world, page->ScreenWidth(), page->ScreenHeight());
    const SDL_Point points = page->WindowSize();
    return vertical ? pixel.y * points.y / page->ScreenHeight()
                    : pixel.x * points.x / page->ScreenWidth();
}

// For the browser test: a tube's liquid units (0), top colour (1, -1 when empty) and the units
// a glass holds (2); the record's level (3) and coins (4). -1 when there is no such thing.
extern "C" EMSCRIPTEN_KEEPALIVE double ws_game_state(int what, int index) {
    if (what >= 3) {
        const Entry* entry = Entry::Instance();
        if (!entry || !entry->playerDataObject) return -1;
        const PlayerData& record = entry->playerDataObject->Data();
        if (what == 3) return record.Level();
        return what == 4 ? record.Coins() : -1;
    }
    if (!game || index < 0) return -1;
    const auto screens = game->LiveComponents<PlayScreen>();
    if (screens.empty() || !screens.front()->Game().levelDrawer) return -1;
    const auto tubes = screens.front()->Game().levelDrawer->ActiveTubes();
    if (static_cast<std::size_t>(index) >= tubes.size()) return -1;
    const Tube& tube = *tubes[static_cast<std::size_t>(index)];
    if (what == 0) return tube.CurrentWaterHeight();
    if (what == 1) return tube.CurrentWaterHeight() > 0 ? tube.TopColorId() : -1;
    return Tube::GlassHeight();
}

// For the browser test: where a button (WebRun::Button) takes a tap, in CSS pixels from the
// canvas's top left; -1 while it does not show.
extern "C" EMSCRIPTEN_KEEPALIVE double ws_button_point(int which, int vertical) {
    if (!page || !buttonPoints || which < 0 || which > 1) return -1;
    const std::optional<Vector2> pixel = buttonPoints(static_cast<WebRun::Button>(which));
    if (!pixel || page->ScreenWidth() <= 0 || page->ScreenHeight() <= 0) return -1;
    const SDL_Point points = page->WindowSize();
    return vertical ? pixel->y * points.y / page->ScreenHeight()
                    : pixel->x * points.x / page->ScreenWidth();
}

namespace WebRun {

void SetButtonPoints(std::function<std::optional<Vector2>(Button)> where) {
    buttonPoints = std::move(where);
}

void Run(SdlPlatform& platform, Engine& engine) {
    page = &platform;
    game = &engine;
    PlayerDataSaver::OnBeforeSave.AddPersistent([] { savedThisFrame = true; });
    WebPage::OnVisibility(&Hidden);
    WebPage::OnPageHide(&PageHidden);
    WebPage::ShowTapToStart(TextCatalog::ReadFromAssets().Get("web.tapToStart"));
    WebPage::RunMainLoop(&Frame);
}

}  // namespace WebRun
#endif
