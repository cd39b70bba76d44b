// Time to generate one accepted level, and how many attempts that takes, by colour count.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "puzzle/LevelEntry.h"
#include "puzzle/Random.h"

namespace {

void BM_AcceptedLevel(benchmark::State& state) {
    const auto colorCount = static_cast<std::int32_t>(state.range(0));
    RandomStream stream(0xC0FFEEu + static_cast<std::uint64_t>(colorCount));
    std::int64_t attempts = 0;
    std::int64_t picks = 0;
    LevelEntry level;
    LevelEntry::GenerationStats stats;
    for (auto _ : state) {
        bool accepted = false;
        while (!accepted) {
            accepted = level.GenerateData(colorCount, stats, stream);
            ++attempts;
            picks += stats.unitPicks;
        }
        benchmark::DoNotOptimize(level.tubes.data());
    }
    state.counters["attempts"] =
        benchmark::Counter(static_cast<double>(attempts), benchmark::Counter::kAvgIterations);
    state.counters["unitPicks"] =
        benchmark::Counter(static_cast<double>(picks), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_AcceptedLevel)
    ->ArgName("colours")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(5)
    ->Arg(8)
    ->Arg(12)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
