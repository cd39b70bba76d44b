#include "puzzle/FairDeal.h"

std::int32_t FairDeal::DealOnce(LevelEntry& level, std::int32_t colorCount, RandomStream& stream) {
    std::int32_t attempts = 1;
    while (!level.GenerateData(colorCount, stream)) ++attempts;
    return attempts;
}

FairDealReport FairDeal::Deal(LevelEntry& level, std::int32_t colorCount,
                              const FairDealOptions& options, std::uint64_t seed) {
    RandomStream stream(seed);
    FairDealReport report;
    report.attempts = DealOnce(level, colorCount, stream);
    if (!options.solvableOnly) return report;
    SolverOptions solverOptions;
    solverOptions.stateBudget = options.stateBudget;
    const Solver solver(solverOptions);
    for (;;) {
        report.solvability = solver.Solve(level).solvability;
        // Only a proof of no solution costs a new draw; an undecided deal is kept.
        if (report.solvability != Solvability::Unsolvable || report.redeals >= options.maxRedeals)
            return report;
        ++report.redeals;
        report.attempts += DealOnce(level, colorCount, stream);
    }
}
