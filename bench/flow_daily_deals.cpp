// The daily puzzle's deal for each day of a year (5 colours on Mondays to 11 on Sundays, only a
// proven solvable deal kept): median and worst times, and how many were dealt again. The game
// deals it on the frame that opens the day; a restart's copy is judged on a worker.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "flow/DailyPuzzle.h"
#include "flow/LevelGenerator.h"
#include "framework/CivilDate.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_DailyDealsOfAYear(benchmark::State& state) {
    const DailyPuzzle::Settings settings = DailyPuzzle::Settings::ReadFromAssets();
    LevelGenerator generator;
    std::int32_t day = Orin::Core::CivilDate::Parse("2027-01-01").value();
    std::vector<double> ms, sunday;
    std::int64_t redeals = 0, unproven = 0;
    for (auto _ : state) {
        const LevelDeal deal = DailyPuzzle::DealOf(day, settings);
        LevelEntry level;
        const auto start = Clock::now();
        const FairDealReport report =
            FairDeal::Deal(level, deal.colorCount, generator.OptionsFor(deal), *deal.seed);
        const double took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        ms.push_back(took);
        if (Orin::Core::CivilDate::Weekday(day) == 6) sunday.push_back(took);
        redeals += report.redeals;
        if (report.solvability != Solvability::Solvable) ++unproven;
        ++day;
    }
    std::sort(ms.begin(), ms.end());
    std::sort(sunday.begin(), sunday.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.back();
    state.counters["sunday_median_ms"] = sunday[sunday.size() / 2];
    state.counters["redeals"] = static_cast<double>(redeals);
    state.counters["unproven"] = static_cast<double>(unproven);
}
BENCHMARK(BM_DailyDealsOfAYear)->Iterations(365)->Unit(benchmark::kMillisecond);

}  // namespace
