// The bot playing 100 levels from a fresh record at full speed, one 1/60 s step per frame, in the
// game's own gameplay scene: taps, pours, the bookkeeping guard, wins and next levels. Once with
// the headless backend taking a draw list every frame (as it did before it could decline), then
// as the bot runs, with the ratio of the two.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/Autoplay.h"
#include "app/GameScenes.h"
#include "app/GameplaySceneBuilder.h"
#include "persistence/PersistentFileHelper.h"
#include "persistence/PlayerDataObject.h"
#include "persistence/WritableDataManagerProvider.h"
#include "platform/headless/HeadlessHarness.h"
#include "playfield/tube/TubeMovement.h"

namespace {

namespace wd = Orin::Core::Architecture::WritableData;
constexpr std::int32_t Levels = 100;

double drawingSeconds = 0;  // the run that took draw lists, for the ratio

// range(0): 1 when the backend takes a draw list every frame.
void BM_AutoplayHundredLevels(benchmark::State& state) {
    const bool draws = state.range(0) != 0;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ws-bench-autoplay-" + std::to_string(getpid()));
    const auto settings = GameplaySceneBuilder::Settings::ReadFromAssets();
    std::int64_t frames = 0, pours = 0, restarts = 0;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        wd::PersistentFileHelper::SetDataFolder(folder);
        wd::WritableDataManagerProvider::ResetManager();
        auto harness = std::make_unique<HeadlessHarness>();
        harness->Platform().SetDraws(draws);
        PlayerDataObject playerData;
        playerData.ConfigureFromAssets();
        GameServices services;
        services.playerData = &playerData;
        Autoplay* bot = nullptr;
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        harness->Build([&](Scene& scene) {
            GameScenes::BuildGameplay(scene, SceneSettings{}, services, [&](Scene& s, Entry& root) {
                const GameplayScene game = GameplaySceneBuilder::Build(s, root, settings);
                bot = &Autoplay::Install(
                    s, game, [&](Vector2 world) { harness->Platform().TapWorld(world); }, Levels);
            });
        });
        if (!harness->RunUntil([&] { return bot->Finished(); }, Levels * 60 * 60 * 10))
            throw std::runtime_error("the bot did not finish");
        if (!bot->Fault().empty()) throw std::runtime_error(bot->Fault());
        for (const Autoplay::LevelReport& report : bot->Reports()) {
            frames += report.frames;
            pours += report.pours;
        }
        restarts += bot->Restarts();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        state.PauseTiming();
        harness.reset();
        state.ResumeTiming();
    }
    const auto levels = static_cast<double>(state.iterations()) * Levels;
    state.counters["frames_per_level"] = static_cast<double>(frames) / levels;
    state.counters["pours_per_level"] = static_cast<double>(pours) / levels;
    state.counters["restarts_per_level"] = static_cast<double>(restarts) / levels;
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["levels_per_s"] = levels / seconds;
    if (draws) drawingSeconds = seconds;
    if (!draws && drawingSeconds > 0) state.counters["speedup"] = drawingSeconds / seconds;
    std::filesystem::remove_all(folder);
    wd::WritableDataManagerProvider::ResetManager();
}
BENCHMARK(BM_AutoplayHundredLevels)
    ->ArgName("draws")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
