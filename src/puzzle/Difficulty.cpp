#include "puzzle/Difficulty.h"

#include <cmath>
#include <limits>
#include <optional>

#include "puzzle/DifficultyMeasurement.h"

namespace {

// Weights of the score's terms; see Score.
constexpr double StatesWeight = 2.0;
constexpr double DeadShareWeight = 10.0;

}  // namespace

DifficultyMeasures Difficulty::Measure(const std::vector<SolverTube>& tubes,
                                       const SolverResult& solved) {
    DifficultyMeasurement measurement(tubes, solved);
    for (;;)
        if (std::optional<DifficultyMeasures> measures =
                measurement.Advance(std::numeric_limits<std::size_t>::max()))
            return *measures;
}

DifficultyMeasures Difficulty::Measure(const std::vector<SolverTube>& tubes,
                                       std::size_t stateBudget) {
    SolverOptions options;
    options.stateBudget = stateBudget;
    return Measure(tubes, Solver(options).Solve(tubes));
}

std::optional<double> Difficulty::Score(const DifficultyMeasures& measures) {
    if (measures.solvability != Solvability::Solvable) return std::nullopt;
    const double deadShare =
        measures.firstPours > 0 ? static_cast<double>(measures.deadFirstPours) / measures.firstPours
                                : 0.0;
    return measures.shortest +
           StatesWeight * std::log2(1.0 + static_cast<double>(measures.states)) +
           DeadShareWeight * deadShare;
}
