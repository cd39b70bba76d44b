#include "puzzle/DifficultyMeasurement.h"

#include <utility>

#include "puzzle/PositionAdvisor.h"

DifficultyMeasurement::DifficultyMeasurement(std::vector<SolverTube> dealt,
                                             const SolverResult& solved)
    : tubes(std::move(dealt)) {
    measures.solvability = solved.solvability;
    measures.states = solved.states;
    // Only a deal proven solvable has first pours worth measuring.
    done = solved.solvability != Solvability::Solvable;
    if (!done) measures.shortest = static_cast<std::int32_t>(solved.moves.size());
}

bool DifficultyMeasurement::StartNextPour() {
    const auto count = static_cast<std::int32_t>(tubes.size());
    for (; from < count; ++from, to = 0) {
        for (; to < count; ++to) {
            std::vector<SolverTube> next = tubes;
            if (PositionAdvisor::ApplyPour(next, {from, to}) == 0) continue;
            // Pours into different empty tubes, or tubes alike, reach the same position.
            if (!seen.insert(Solver::PositionOf(next).CanonicalKey()).second) continue;
            ++measures.firstPours;
            ++to;
            SolverOptions options;
            options.stateBudget = Difficulty::FirstPourBudget;
            search.emplace(options, next);
            return true;
        }
    }
    return false;
}

std::optional<DifficultyMeasures> DifficultyMeasurement::Advance(std::size_t expansions) {
    if (done) return measures;
    if (!search && !StartNextPour()) {
        done = true;
        return measures;
    }
    if (const std::optional<SolverResult> result = search->Advance(expansions)) {
        if (result->solvability == Solvability::Unsolvable) ++measures.deadFirstPours;
        search.reset();
    }
    return std::nullopt;
}
