// The game in its window, software-rendered off screen at 540 x 960: one frame of the real
// gameplay scene with its play screen while a pour runs on a 14-tube level, the process's peak
// memory after that, and the start-up to the first drawn frame (the splash's delay left out).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/GameScenes.h"
#include "app/OnScreen.h"
#include "app/PlayScreen.h"
#include "engine/Engine.h"
#include "flow/Entry.h"
#include "persistence/PersistentFileHelper.h"
#include "persistence/PlayerDataObject.h"
#include "persistence/WritableDataManagerProvider.h"
#include "platform/sdl/SdlPlatform.h"
#include "playfield/layout/LevelDrawer.h"
#include "playfield/tube/Tube.h"
#include "playfield/tube/TubeMovement.h"
#include "puzzle/LevelEntry.h"

namespace {

namespace wd = Orin::Core::Architecture::WritableData;

SdlPlatform::Options Offscreen() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlPlatform::Options options;
    options.softwareRenderer = true;
    options.vsync = false;
    options.openLinks = false;
    return options;
}

// One running game: its data folder, record, window and gameplay scene.
struct Game {
    std::filesystem::path folder;
    std::unique_ptr<PlayerDataObject> record;
    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<Engine> engine;
    PlayScreen* screen = nullptr;

    Game() {
        folder = std::filesystem::temp_directory_path() /
                 ("ws-bench-screen-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        wd::PersistentFileHelper::SetDataFolder(folder);
        wd::WritableDataManagerProvider::ResetManager();
        record = std::make_unique<PlayerDataObject>();
        record->ConfigureFromAssets();
        platform = std::make_unique<SdlPlatform>(Offscreen());
        platform->SetTargetFrameRate(100000);
        engine = std::make_unique<Engine>(*platform);
        engine->ActiveScene().Build([this](Scene& scene) {
            GameServices services;
            services.playerData = record.get();
            GameScenes::BuildGameplay(scene, SceneSettings{}, services,
                                      OnScreen::GameplayContent(nullptr));
        });
        platform->Step(*engine);
        // The scene asks for 60 frames a second; frames here run as fast as they go.
        platform->SetTargetFrameRate(100000);
        screen = engine->LiveComponents<PlayScreen>().front();
    }
    ~Game() {
        engine.reset();
        platform.reset();
        wd::WritableDataManagerProvider::ResetManager();
        std::filesystem::remove_all(folder);
    }
    bool Idle() const {
        for (Tube* tube : screen->Game().levelDrawer->ActiveTubes())
            if (tube->tubeMovement->State() != TubeMovementState::Idle) return false;
        return !TubeMovement::IsTransfering();
    }
    void Tap(std::size_t tube) {
        OnScreen::PressAt(*platform, *engine, *screen->TubeTapPoint(tube));
        platform->Step(*engine);
        platform->Step(*engine);
    }
};

// Twelve full tubes, one with half a tube of liquid and one empty: the half pours back and forth.
LevelEntry FourteenTubes() {
    LevelEntry level;
    for (int i = 0; i < 14; ++i) {
        TubeData data;
        if (i < 12) data.waterData->push_back({i, 4});
        if (i == 12) data.waterData->push_back({0, 2});
        level.tubes.push_back(data);
    }
    return level;
}

void BM_FrameDuringPour(benchmark::State& state) {
    Game game;
    const LevelEntry level = FourteenTubes();
    game.screen->Game().levelDrawer->DrawLevel(level);
    game.platform->Step(*game.engine);
    std::size_t from = 12;
    for (auto _ : state) {
        if (game.Idle()) {
            state.PauseTiming();
            game.Tap(from);
            game.Tap(from == 12 ? 13 : 12);
            from = from == 12 ? 13 : 12;
            state.ResumeTiming();
        }
        game.platform->Step(*game.engine);
    }
    long peakKb = 0;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) peakKb = std::stol(line.substr(6));
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
}
BENCHMARK(BM_FrameDuringPour)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_StartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        Game game;
        benchmark::DoNotOptimize(game.screen);
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

}  // namespace
