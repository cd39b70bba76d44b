// Fair deals, hints and the dead-end check at 12 colours: median and worst times.
// The spawn's solver part and the dead-end check run on worker threads in the game; the hint
// runs on the frame that asks for it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "puzzle/FairDeal.h"
#include "puzzle/PositionAdvisor.h"
#include "puzzle/Random.h"

namespace {

using Clock = std::chrono::steady_clock;
using Tubes = std::vector<SolverTube>;

double Ms(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void Report(benchmark::State& state, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.back();
}

// Positions as players reach them: along a shortest solution, with a detour (any legal pour)
// one time in three, each position with the pours that led to it.
std::vector<std::vector<Tubes>> PlayedHistories(std::size_t wanted) {
    RandomStream stream(77);
    std::vector<std::vector<Tubes>> histories;
    while (histories.size() < wanted) {
        LevelEntry level;
        FairDeal::DealOnce(level, 12, stream);
        std::vector<Tubes> history{Solver::TubesOf(level)};
        for (int step = 0; step < 40 && histories.size() < wanted; ++step) {
            Tubes now = history.back();
            std::vector<SolverMove> legal;
            for (int a = 0; a < static_cast<int>(now.size()); ++a)
                for (int b = 0; b < static_cast<int>(now.size()); ++b) {
                    Tubes probe = now;
                    if (PositionAdvisor::ApplyPour(probe, {a, b}) > 0) legal.push_back({a, b});
                }
            if (legal.empty()) break;
            SolverMove move = legal[static_cast<std::size_t>(
                stream.Range(0, static_cast<std::int32_t>(legal.size())))];
            if (stream.Range(0, 3) != 0) {
                const HintAdvice hint = PositionAdvisor::NextPour(now);
                if (hint.move) move = *hint.move;
            }
            PositionAdvisor::ApplyPour(now, move);
            history.push_back(now);
            histories.push_back(history);
        }
    }
    return histories;
}

void BM_SpawnWithFairDeals(benchmark::State& state) {
    std::uint64_t seed = 99;
    FairDealOptions options;
    options.solvableOnly = true;
    std::vector<double> whole, dealOnly;
    std::int64_t redeals = 0;
    for (auto _ : state) {
        LevelEntry level;
        auto start = Clock::now();
        const FairDealReport report = FairDeal::Deal(level, 12, options, seed);
        whole.push_back(Ms(start));
        redeals += report.redeals;
        // The part left on the main thread when the solver runs on the worker: one deal.
        LevelEntry other;
        start = Clock::now();
        RandomStream stream(seed++);
        FairDeal::DealOnce(other, 12, stream);
        dealOnly.push_back(Ms(start));
    }
    Report(state, whole);
    std::sort(dealOnly.begin(), dealOnly.end());
    state.counters["main_thread_deal_median_ms"] = dealOnly[dealOnly.size() / 2];
    state.counters["main_thread_deal_worst_ms"] = dealOnly.back();
    state.counters["redeals"] = static_cast<double>(redeals);
}
BENCHMARK(BM_SpawnWithFairDeals)->Iterations(5000)->Unit(benchmark::kMillisecond);

// A graded deal at 12 colours: fair, and drawn again until its score lies in the band the
// campaign's curve sets for its last level (data/levels.json), the judging included. In the
// game the judging runs on a worker, one draw a frame.
void BM_GradedDeal(benchmark::State& state) {
    std::uint64_t seed = 123;
    FairDealOptions options;
    options.solvableOnly = true;
    options.band = DifficultyBand{49, 55};
    options.maxDraws = 12;
    std::vector<double> whole, judge;
    std::int64_t draws = 0, inBand = 0;
    for (auto _ : state) {
        LevelEntry level;
        auto start = Clock::now();
        const FairDealReport report = FairDeal::Deal(level, 12, options, seed++);
        whole.push_back(Ms(start));
        draws += report.draws;
        if (report.score && options.band->Contains(*report.score)) ++inBand;
        // One draw's judging alone, the worker's part.
        const Tubes tubes = Solver::TubesOf(level);
        start = Clock::now();
        FairDeal::Judge(tubes, options.stateBudget, true);
        judge.push_back(Ms(start));
    }
    Report(state, whole);
    std::sort(judge.begin(), judge.end());
    state.counters["judge_median_ms"] = judge[judge.size() / 2];
    state.counters["judge_worst_ms"] = judge.back();
    state.counters["draws_mean"] = static_cast<double>(draws) / static_cast<double>(whole.size());
    state.counters["in_band"] = static_cast<double>(inBand) / static_cast<double>(whole.size());
}
BENCHMARK(BM_GradedDeal)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_HintLatency(benchmark::State& state) {
    const auto histories = PlayedHistories(1000);
    std::vector<double> ms;
    int undecided = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        const Tubes& position = histories[next++ % histories.size()].back();
        const auto start = Clock::now();
        const HintAdvice hint = PositionAdvisor::NextPour(position);
        ms.push_back(Ms(start));
        if (hint.solvability == Solvability::Unknown) ++undecided;
    }
    Report(state, ms);
    state.counters["undecided"] = undecided;
}
BENCHMARK(BM_HintLatency)->Iterations(1000)->Unit(benchmark::kMillisecond);

void BM_DeadEndCheck(benchmark::State& state) {
    const auto histories = PlayedHistories(1000);
    std::vector<double> ms;
    int deadEnds = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const DeadEndVerdict verdict =
            PositionAdvisor::Examine(histories[next++ % histories.size()]);
        ms.push_back(Ms(start));
        if (verdict.deadEnd) ++deadEnds;
    }
    Report(state, ms);
    state.counters["dead_ends"] = deadEnds;
}
BENCHMARK(BM_DeadEndCheck)->Iterations(1000)->Unit(benchmark::kMillisecond);

}  // namespace
