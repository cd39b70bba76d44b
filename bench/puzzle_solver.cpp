// Solver speed on dealt levels: median and worst time over 200 levels of a colour count.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "puzzle/FairDeal.h"
#include "puzzle/LevelEntry.h"
#include "puzzle/Solver.h"

namespace {

constexpr int LevelCount = 200;

std::vector<LevelEntry> DealLevels(std::int32_t colorCount) {
    const std::uint64_t firstSeed = 20261223 + static_cast<std::uint64_t>(colorCount);
    std::vector<LevelEntry> levels;
    for (int i = 0; i < LevelCount; ++i) {
        LevelEntry& level = levels.emplace_back();
        level.levelId = i;
        FairDeal::Deal(level, colorCount, {}, firstSeed + static_cast<std::uint64_t>(i));
    }
    return levels;
}

// One iteration solves one level; a run covers each level once.
void BM_SolveDealtLevels(benchmark::State& state) {
    const auto colorCount = static_cast<std::int32_t>(state.range(0));
    const std::vector<LevelEntry> levels = DealLevels(colorCount);
    const Solver solver;
    std::vector<double> milliseconds;
    double states = 0;
    int solvable = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        const LevelEntry& level = levels[next++ % levels.size()];
        const auto start = std::chrono::steady_clock::now();
        const SolverResult result = solver.Solve(level);
        const auto stop = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(result.moves.data());
        milliseconds.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
        states += static_cast<double>(result.states);
        if (result.solvability == Solvability::Solvable) ++solvable;
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    const auto solved = static_cast<double>(milliseconds.size());
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["worst_ms"] = milliseconds.back();
    state.counters["states"] = states / solved;
    state.counters["solvable"] = solvable / solved;
}

BENCHMARK(BM_SolveDealtLevels)
    ->Arg(12)
    ->Arg(8)
    ->Arg(4)
    ->Iterations(LevelCount)
    ->Unit(benchmark::kMillisecond);

}  // namespace
