// Measures generation and solving over many levels of one colour count.
#include "tools/StatsCommand.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <numeric>
#include <ostream>

#include <nlohmann/json.hpp>

#include "puzzle/FairDeal.h"
#include "puzzle/LevelEntry.h"
#include "puzzle/Random.h"
#include "puzzle/Solver.h"
#include "tools/DifficultyStats.h"
#include "tools/GenerateCommand.h"
#include "tools/ToolArgs.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

double Mean(const std::vector<double>& samples) {
    if (samples.empty()) return 0.0;
    return std::accumulate(samples.begin(), samples.end(), 0.0) /
           static_cast<double>(samples.size());
}

struct Samples {
    std::vector<double> attempts;
    std::vector<double> generateMs;
    std::vector<double> solveMs;
    std::vector<double> solutionLengths;
    std::vector<double> states;
    int solvable = 0;
    std::int64_t redeals = 0;
    std::vector<std::int64_t> unsolvable;  // ordinals in this run, to find them again by seed
    std::vector<std::int64_t> unknown;
};

}  // namespace

double StatsCommand::Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    const auto rank =
        static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(samples.size())));
    return samples[std::clamp<std::size_t>(rank, 1, samples.size()) - 1];
}

int StatsCommand::Run(std::span<const std::string> argvIn, ToolIo& io) {
    if (DifficultyStats::Wanted(argvIn)) return DifficultyStats::Run(argvIn, io);
    std::vector<std::string> argv(argvIn.begin(), argvIn.end());
    FairDealOptions fair;
    fair.solvableOnly = GenerateCommand::TakeSolvableOnly(argv);
    const ToolArgs args(argv, {"--colors", "--count", "--seed"});
    const std::int32_t colorCount = GenerateCommand::ColorCount(args);
    const auto count = args.Integer("--count", 1, std::numeric_limits<std::int32_t>::max());
    const std::uint64_t firstSeed = GenerateCommand::FirstSeed(args);

    const Solver solver;
    Samples samples;
    for (std::int64_t i = 0; i < count; ++i) {
        LevelEntry level;
        const auto generateStart = Clock::now();
        const FairDealReport deal =
            FairDeal::Deal(level, colorCount, fair, firstSeed + static_cast<std::uint64_t>(i));
        samples.attempts.push_back(deal.attempts);
        samples.redeals += deal.redeals;
        const auto solveStart = Clock::now();
        const SolverResult result = solver.Solve(level);
        const auto solveEnd = Clock::now();
        samples.generateMs.push_back(Milliseconds(solveStart - generateStart));
        samples.solveMs.push_back(Milliseconds(solveEnd - solveStart));
        samples.states.push_back(static_cast<double>(result.states));
        switch (result.solvability) {
            case Solvability::Solvable:
                ++samples.solvable;
                samples.solutionLengths.push_back(static_cast<double>(result.moves.size()));
                break;
            case Solvability::Unsolvable:
                samples.unsolvable.push_back(i);
                break;
            case Solvability::Unknown:
                samples.unknown.push_back(i);
                break;
        }
    }

    nlohmann::ordered_json report;
    report["colorCount"] = colorCount;
    report["levels"] = count;
    report["attemptsMean"] = Mean(samples.attempts);
    report["attemptsP99"] = Percentile(samples.attempts, 0.99);
    report["solvableOnly"] = fair.solvableOnly;
    report["redeals"] = samples.redeals;
    report["solvableFraction"] = static_cast<double>(samples.solvable) / static_cast<double>(count);
    report["unsolvableLevels"] = samples.unsolvable;
    report["unknownLevels"] = samples.unknown;
    report["meanSolutionLength"] = Mean(samples.solutionLengths);
    report["meanStates"] = Mean(samples.states);
    report["maxStates"] = Percentile(samples.states, 1.0);
    report["generateMsMean"] = Mean(samples.generateMs);
    report["solveMsMean"] = Mean(samples.solveMs);
    report["solveMsMedian"] = Percentile(samples.solveMs, 0.5);
    report["solveMsMax"] = Percentile(samples.solveMs, 1.0);
    io.out << report.dump() << '\n';
    return 0;
}
