#include "app/OnScreen.h"

#include "app/GameScreens.h"
#include "app/GameplaySceneBuilder.h"
#include "app/PlayScreen.h"
#include "engine/Engine.h"
#include "engine/TextCatalog.h"
#include "platform/sdl/SdlPlatform.h"

#ifdef __EMSCRIPTEN__
#include "app/WebProbes.h"
#include "flow/Entry.h"
#include "flow/LevelSpawner.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerDataObject.h"
#include "persistence/PlayerDataSaver.h"
#include "platform/web/WebLoop.h"
#include "platform/web/WebPage.h"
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

void OnScreen::PressAt(IPlatform& platform, Engine& engine, Vector2 world) {
    platform.TapScreen(
        engine.Camera().WorldToScreen(world, platform.ScreenWidth(), platform.ScreenHeight()));
}

#ifdef __EMSCRIPTEN__
namespace {

// A won level asks the browser to keep the record; at the first deal after it, a new build
// waiting to take over is offered (between levels, with nothing of the level left to lose).
void WatchLevels(Engine& engine) {
    static int recordLevel = -1;
    static bool boundaryPending = false;
    const Entry* entry = Entry::Instance();
    if (!entry || !entry->playerDataObject) return;
    const int level = entry->playerDataObject->Data().Level();
    if (recordLevel >= 0 && level > recordLevel) {
        WebPage::PersistStorage();
        boundaryPending = true;
    }
    recordLevel = level;
    if (!boundaryPending) return;
    const auto spawners = engine.LiveComponents<LevelSpawner>();
    if (spawners.empty() || spawners.front()->LastSpawnedLevel() != level) return;
    boundaryPending = false;
    if (!WebPage::UpdateReady()) return;
    const TextCatalog texts = TextCatalog::ReadFromAssets();
    WebPage::ShowUpdate(texts.Get("web.updateReady"), texts.Get("web.updateButton"));
}

}  // namespace
#endif

void OnScreen::Run(SdlPlatform& platform, Engine& engine, const RunOptions& options,
                   const std::atomic<bool>& quitSignalled) {
#ifdef __EMSCRIPTEN__
    // The page drives the frames; this does not return. A save's files reach the browser's
    // storage once its frame is over.
    PlayerDataSaver::OnBeforeSave.AddPersistent([] { WebLoop::SyncAfterFrame(); });
    WebProbes::Attach(platform, engine);
    WebLoop::SetAfterFrame([&engine] { WatchLevels(engine); });
    const TextCatalog texts = TextCatalog::ReadFromAssets();
    WebLoop::Run(platform, engine, texts.Get("web.tapToStart"), texts.Get("web.canvasName"));
#endif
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
        running = platform.Step(engine);
        if (options.afterFrame) options.afterFrame();
    }
    if (options.screenshot) platform.SaveScreenshot(*options.screenshot);
    return running;
}
