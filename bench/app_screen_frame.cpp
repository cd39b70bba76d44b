// The game in its window, software-rendered off screen at 540 x 960: one frame of the real
// gameplay scene with its play screen while a pour runs on a 14-tube level, once the scene has
// faded in and while a fade covers it, each on the renderer's direct path and on its cached one
// (median frame, the ratio of the two, the process's peak memory); the frame with the feel's
// effects on, while the pour's stream is in the air and while the win's confetti falls; and the
// start-up to the first presented frame (the splash's delay left out) with the teardown after it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "app/OnScreen.h"
#include "app/PlayScreen.h"
#include "app/ScreenCover.h"
#include "engine/Engine.h"
#include "engine/Feel.h"
#include "flow/Entry.h"
#include "flow/GDPRPopupController.h"
#include "persistence/PersistentFileHelper.h"
#include "persistence/PlayerDataObject.h"
#include "persistence/WritableDataManagerProvider.h"
#include "platform/sdl/SdlPlatform.h"
#include "playfield/feel/ConfettiBurst.h"
#include "playfield/layout/LevelDrawer.h"
#include "playfield/tube/PourStream.h"
#include "playfield/tube/Tube.h"
#include "playfield/tube/TubeMovement.h"
#include "puzzle/LevelEntry.h"

namespace {

namespace wd = Orin::Core::Architecture::WritableData;

using Clock = std::chrono::steady_clock;

SdlPlatform::Options Offscreen(bool direct) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SdlPlatform::Options options;
    options.softwareRenderer = true;
    options.vsync = false;
    options.openLinks = false;
    options.directDrawing = direct;
    return options;
}

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

double PeakMegabytes() {
    long peakKb = 0;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) peakKb = std::stol(line.substr(6));
    return static_cast<double>(peakKb) / 1024.0;
}

// One running game: its data folder, record, window and gameplay scene.
struct Game {
    std::filesystem::path folder;
    std::unique_ptr<PlayerDataObject> record;
    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<Engine> engine;
    PlayScreen* screen = nullptr;

    explicit Game(bool direct = false) {
        folder = std::filesystem::temp_directory_path() /
                 ("ws-bench-screen-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        wd::PersistentFileHelper::SetDataFolder(folder);
        wd::WritableDataManagerProvider::ResetManager();
        record = std::make_unique<PlayerDataObject>();
        record->ConfigureFromAssets();
        platform = std::make_unique<SdlPlatform>(Offscreen(direct));
        platform->SetTargetFrameRate(100000);
        engine = std::make_unique<Engine>(*platform);
        engine->ActiveScene().Build([this](Scene& scene) {
            GameServices services;
            services.playerData = record.get();
            GameScenes::BuildGameplay(scene, SceneSettings{}, services,
                                      OnScreen::GameplayContent(nullptr));
        });
        platform->Step(*engine);
        // Past the first launch's consent question, as a player who answered it.
        for (GDPRPopupController* consent : engine->LiveComponents<GDPRPopupController>())
            if (consent->Shown()) {
                consent->SetConsent(true);
                consent->LoadMainScene();
            }
        // The scene asks for 60 frames a second; frames here run as fast as they go.
        platform->SetTargetFrameRate(100000);
        screen = engine->LiveComponents<PlayScreen>().front();
    }
    ~Game() {
        Close();
        wd::WritableDataManagerProvider::ResetManager();
        std::filesystem::remove_all(folder);
    }
    // The game's own teardown: the scene, then the window and the sound.
    void Close() {
        engine.reset();
        platform.reset();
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
    // Runs frames until the scene's fade-in is over; its cover object is then hidden.
    ScreenCover& FadeIn() {
        GameObject* fade = engine->Find("FadeSceneGamePlay");
        if (!fade || !fade->Get<ScreenCover>()) throw std::runtime_error("no fade cover");
        for (int i = 0; i < 100000 && fade->activeSelf(); ++i) platform->Step(*engine);
        if (fade->activeSelf()) throw std::runtime_error("the fade-in did not end");
        return *fade->Get<ScreenCover>();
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

// Median frame of each path and scene, so the cached path can report its ratio to the direct one.
std::map<std::string, double> medians;

// range(0): 1 for the cached path, 0 for the direct one; range(1): 1 while a fade covers the scene.
void BM_FrameDuringPour(benchmark::State& state) {
    const bool cached = state.range(0) != 0;
    const bool fading = state.range(1) != 0;
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // sound plays, wherever this runs
    Game game(!cached);
    ScreenCover& cover = game.FadeIn();
    if (fading) cover.gameObject().Show();
    const LevelEntry level = FourteenTubes();
    game.screen->Game().levelDrawer->DrawLevel(level);
    game.platform->Step(*game.engine);
    std::size_t from = 12;
    std::vector<double> frames;
    int frame = 0;
    for (auto _ : state) {
        if (game.Idle()) {
            state.PauseTiming();
            game.Tap(from);
            game.Tap(from == 12 ? 13 : 12);
            from = from == 12 ? 13 : 12;
            state.ResumeTiming();
        }
        // A fade's cover changes every frame, from nearly opaque to nearly clear.
        if (fading) cover.SetColor({0, 0, 0, 0.95f - 0.9f * static_cast<float>(frame % 30) / 29});
        ++frame;
        const Clock::time_point start = Clock::now();
        game.platform->Step(*game.engine);
        frames.push_back(Milliseconds(Clock::now() - start));
    }
    const double median = Median(frames);
    state.counters["median_ms"] = median;
    state.counters["peak_MB"] = PeakMegabytes();
    const SdlShapeCache& shapes = game.platform->Renderer().Shapes();
    state.counters["shapes_peak_MB"] = static_cast<double>(shapes.PeakBytes()) / (1024.0 * 1024.0);
    state.counters["shapes_made_per_frame"] =
        static_cast<double>(shapes.Made()) / static_cast<double>(frame);
    const std::string scene = fading ? "fading" : "faded-in";
    medians[scene + (cached ? "/cached" : "/direct")] = median;
    if (cached && medians.contains(scene + "/direct"))
        state.counters["ratio_to_direct"] = median / medians[scene + "/direct"];
}
BENCHMARK(BM_FrameDuringPour)
    ->ArgNames({"cached", "fading"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

// The frame with the feel's effects on, on the cached path after the fade-in, counted only while
// they show: range(0) 0 for frames with a pour's stream in the air (curl and splash), 1 for
// frames of the win's confetti (a new burst as soon as the last one has fallen); range(1) 1 for
// the same with reduced motion (a plain stream, no burst: frames of the resting level), for the
// effects' cost.
void BM_FrameWithEffects(benchmark::State& state) {
    const bool confetti = state.range(0) != 0;
    const bool reduced = state.range(1) != 0;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Game game;
    game.FadeIn();
    Feel::SetReduceMotion(reduced);
    const LevelEntry level = FourteenTubes();
    game.screen->Game().levelDrawer->DrawLevel(level);
    game.platform->Step(*game.engine);
    ConfettiBurst& burst = *game.screen->Game().confetti;
    const auto streaming = [&game] {
        for (Tube* tube : game.screen->Game().levelDrawer->ActiveTubes())
            if (tube->gameObject().Get<PourStream>()->IsPlaying()) return true;
        return false;
    };
    std::size_t from = 12;
    std::vector<double> frames;
    std::size_t pieces = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (confetti && burst.LivePieces() == 0) burst.Burst();
        // Frames outside a stream are stepped here, untimed, until one comes.
        for (int i = 0; !confetti && !streaming() && i < 10000; ++i) {
            if (game.Idle()) {
                game.Tap(from);
                game.Tap(from == 12 ? 13 : 12);
                from = from == 12 ? 13 : 12;
            } else {
                game.platform->Step(*game.engine);
            }
        }
        pieces = std::max(pieces, burst.LivePieces());
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        game.platform->Step(*game.engine);
        frames.push_back(Milliseconds(Clock::now() - start));
    }
    Feel::SetReduceMotion(false);
    state.counters["median_ms"] = Median(frames);
    if (confetti) state.counters["pieces"] = static_cast<double>(pieces);
}
BENCHMARK(BM_FrameWithEffects)
    ->ArgNames({"confetti", "reduced"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

// Twenty start-ups as on a machine without a sound card unless it has one (no audio driver named):
// the time to the first presented frame, and the teardown after it, median and worst.
void BM_StartupToFirstFrame(benchmark::State& state) {
    std::vector<double> startups, teardowns;
    for (auto _ : state) {
        unsetenv("SDL_AUDIODRIVER");
        const Clock::time_point start = Clock::now();
        auto game = std::make_unique<Game>();
        const Clock::time_point firstFrame = Clock::now();
        game->Close();
        const Clock::time_point end = Clock::now();
        game.reset();
        startups.push_back(Milliseconds(firstFrame - start));
        teardowns.push_back(Milliseconds(end - firstFrame));
        state.SetIterationTime(std::chrono::duration<double>(firstFrame - start).count());
    }
    state.counters["median_ms"] = Median(startups);
    state.counters["worst_ms"] = *std::max_element(startups.begin(), startups.end());
    state.counters["teardown_median_ms"] = Median(teardowns);
    state.counters["teardown_worst_ms"] = *std::max_element(teardowns.begin(), teardowns.end());
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();

}  // namespace
