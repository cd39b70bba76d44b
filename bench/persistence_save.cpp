// Saving and loading a record the size of the player's, clear and encrypted, with and without
// fsync.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "persistence/AtomicFile.h"
#include "persistence/PersistentFileHelper.h"
#include "persistence/WritableDataManager.h"

namespace {

namespace wd = Orin::Core::Architecture::WritableData;
using Json = nlohmann::ordered_json;

// Two dozen fields and the two longest bool lists the game keeps (16 themes, 12 skins).
struct BenchRecord {
    static constexpr std::string_view ClassName = "BenchRecord";
    std::vector<std::int32_t> counters = std::vector<std::int32_t>(14, 123456);
    std::vector<std::int64_t> stamps = std::vector<std::int64_t>(3, 638700000000000000LL);
    double coins = 98765;
    float timeSpentInGame = 123456.5f;
    std::optional<std::string> lastLaunchVersion = "0.1.0";
    std::optional<std::string> currentVersion = "0.1.0";
    std::vector<bool> levelsHardModeCompleted = std::vector<bool>(40, true);
    std::optional<std::vector<bool>> themeStates = std::vector<bool>(16, true);
    std::optional<std::vector<bool>> tubeSkinStates = std::vector<bool>(12, false);
};

void to_json(Json& j, const BenchRecord& r) {
    j = Json::object();
    for (std::size_t i = 0; i < r.counters.size(); ++i)
        j["counter" + std::to_string(i)] = r.counters[i];
    for (std::size_t i = 0; i < r.stamps.size(); ++i) j["stamp" + std::to_string(i)] = r.stamps[i];
    j["coins"] = r.coins;
    j["timeSpentInGame"] = r.timeSpentInGame;
    j["lastLaunchVersion"] = *r.lastLaunchVersion;
    j["currentVersion"] = *r.currentVersion;
    j["levelsHardModeCompleted"] = r.levelsHardModeCompleted;
    j["themeStates"] = *r.themeStates;
    j["tubeSkinStates"] = *r.tubeSkinStates;
}

void from_json(const Json& j, BenchRecord& r) {
    for (std::size_t i = 0; i < r.counters.size(); ++i)
        j.at("counter" + std::to_string(i)).get_to(r.counters[i]);
    for (std::size_t i = 0; i < r.stamps.size(); ++i)
        j.at("stamp" + std::to_string(i)).get_to(r.stamps[i]);
    j.at("coins").get_to(r.coins);
    j.at("timeSpentInGame").get_to(r.timeSpentInGame);
    r.lastLaunchVersion = j.at("lastLaunchVersion").get<std::string>();
    r.currentVersion = j.at("currentVersion").get<std::string>();
    j.at("levelsHardModeCompleted").get_to(r.levelsHardModeCompleted);
    r.themeStates = j.at("themeStates").get<std::vector<bool>>();
    r.tubeSkinStates = j.at("tubeSkinStates").get<std::vector<bool>>();
}

// A data folder on disk (not tmpfs, or fsync costs nothing): $WS_BENCH_DIR or the build folder.
struct BenchFolder {
    std::filesystem::path path;
    BenchFolder() {
        const char* base = std::getenv("WS_BENCH_DIR");
        path = std::filesystem::path(base ? base : ".") /
               ("persistence_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        wd::PersistentFileHelper::SetDataFolder(path);
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

wd::FileFormat Format(const benchmark::State& state) {
    return state.range(0) == 0 ? wd::FileFormat::Binary : wd::FileFormat::JSON;
}

void BM_Save(benchmark::State& state) {
    BenchFolder folder;
    const bool encrypt = state.range(1) != 0;
    wd::AtomicFile::SetSyncEnabledForBenchmark(state.range(2) != 0);
    wd::WritableDataManager store;
    BenchRecord record;
    for (auto _ : state) {
        ++record.counters[0];
        store.SaveData("player", record, Format(state), encrypt, "bench-password");
    }
    wd::AtomicFile::SetSyncEnabledForBenchmark(true);
    state.SetLabel(std::string(Format(state) == wd::FileFormat::Binary ? "binary" : "json") +
                   (encrypt ? " encrypted" : " clear") + (state.range(2) ? " fsync" : " no-fsync"));
}
BENCHMARK(BM_Save)
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_Load(benchmark::State& state) {
    BenchFolder folder;
    const bool encrypt = state.range(1) != 0;
    wd::WritableDataManager store;
    store.SaveData("player", BenchRecord{}, Format(state), encrypt, "bench-password");
    for (auto _ : state)
        benchmark::DoNotOptimize(
            store.LoadData<BenchRecord>("player", Format(state), encrypt, "bench-password"));
    state.SetLabel(std::string(Format(state) == wd::FileFormat::Binary ? "binary" : "json") +
                   (encrypt ? " encrypted" : " clear"));
}
BENCHMARK(BM_Load)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
