#include "app/WebProbes.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <SDL.h>

#include "app/PlayScreen.h"
#include "engine/Engine.h"
#include "flow/Entry.h"
#include "flow/LevelGenerator.h"
#include "flow/LevelSpawner.h"
#include "framework/WorkerThreads.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerDataObject.h"
#include "platform/sdl/SdlPlatform.h"
#include "playfield/layout/LevelDrawer.h"
#include "playfield/tube/Tube.h"

namespace {

SdlPlatform* page = nullptr;
Engine* game = nullptr;
std::function<std::optional<Vector2>(WebProbes::Button)> buttonPoints;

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

// For the browser test: where a button (WebProbes::Button) takes a tap, in CSS pixels from the
// canvas's top left; -1 while it does not show.
extern "C" EMSCRIPTEN_KEEPALIVE double ws_button_point(int which, int vertical) {
    if (!page || !buttonPoints || which < 0 || which > 1) return -1;
    const std::optional<Vector2> pixel = buttonPoints(static_cast<WebProbes::Button>(which));
    if (!pixel || page->ScreenWidth() <= 0 || page->ScreenHeight() <= 0) return -1;
    const SDL_Point points = page->WindowSize();
    return vertical ? pixel->y * points.y / page->ScreenHeight()
                    : pixel->x * points.x / page->ScreenWidth();
}

// For the browser test: deals level `level` from `seed` in the background as the win screen's
// next deal is (the fair deal's solver run, sliced between frames); 0 when there is no level
// generator.
extern "C" EMSCRIPTEN_KEEPALIVE int ws_prepare_deal(int level, double seed) {
    if (!game || level < 0 || seed < 0) return 0;
    const auto generators = game->LiveComponents<LevelGenerator>();
    if (generators.empty()) return 0;
    LevelGenerator& generator = *generators.front();
    LevelDeal deal = generator.FreshDeal(level);
    deal.seed = static_cast<std::uint64_t>(seed);
    generator.Prepare(deal);
    return 1;
}

// For the browser test: the frames drawn so far (an unchanged picture is not drawn again).
extern "C" EMSCRIPTEN_KEEPALIVE double ws_frames_drawn() {
    return game ? static_cast<double>(game->FramesDrawn()) : -1;
}

// For the browser test: the solver runs still under way.
extern "C" EMSCRIPTEN_KEEPALIVE int ws_solver_jobs() {
    return static_cast<int>(Orin::Core::WorkerThreads::Queued());
}

namespace WebProbes {

void SetButtonPoints(std::function<std::optional<Vector2>(Button)> where) {
    buttonPoints = std::move(where);
}

void Attach(SdlPlatform& platform, Engine& engine) {
    page = &platform;
    game = &engine;
}

}  // namespace WebProbes
#endif
