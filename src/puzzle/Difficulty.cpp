#include "puzzle/Difficulty.h"

#include <cmath>
#include <set>
#include <stdexcept>

#include "puzzle/PositionAdvisor.h"
#include "puzzle/SolverPosition.h"

namespace {

// Weights of the score's terms; see Score.
constexpr double StatesWeight = 2.0;
constexpr double DeadShareWeight = 10.0;

}  // namespace

DifficultyMeasures Difficulty::Measure(const std::vector<SolverTube>& tubes,
                                       const SolverResult& solved) {
    DifficultyMeasures measures;
    measures.solvability = solved.solvability;
    measures.states = solved.states;
    if (solved.solvability != Solvability::Solvable) return measures;
    measures.shortest = static_cast<std::int32_t>(solved.moves.size());

    SolverOptions options;
    options.stateBudget = FirstPourBudget;
    const Solver solver(options);
    std::set<SolverPosition::Key> seen;
    const auto count = static_cast<std::int32_t>(tubes.size());
    for (std::int32_t from = 0; from < count; ++from) {
        for (std::int32_t to = 0; to < count; ++to) {
            std::vector<SolverTube> next = tubes;
            if (PositionAdvisor::ApplyPour(next, {from, to}) == 0) continue;
            // Pours into different empty tubes, or tubes alike, reach the same position.
            if (!seen.insert(Solver::PositionOf(next).CanonicalKey()).second) continue;
            ++measures.firstPours;
            if (solver.Solve(next).solvability == Solvability::Unsolvable)
                ++measures.deadFirstPours;
        }
    }
    return measures;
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
