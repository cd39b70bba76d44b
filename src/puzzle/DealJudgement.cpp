#include "puzzle/DealJudgement.h"

#include <utility>

namespace {
SolverOptions Budgeted(std::size_t stateBudget) {
    SolverOptions options;
    options.stateBudget = stateBudget;
    return options;
}
}  // namespace

DealJudgement::DealJudgement(std::vector<SolverTube> dealt, std::size_t stateBudget, bool scored)
    : tubes(std::move(dealt)), score(scored), search(Budgeted(stateBudget), tubes) {}

std::optional<DealVerdict> DealJudgement::Advance(std::size_t expansions) {
    if (verdict) return verdict;
    if (!solved) {
        solved = search.Advance(expansions);
        if (!solved) return std::nullopt;
        // A score needs the first pours measured, each a search of its own: the next steps.
        if (score && solved->solvability == Solvability::Solvable) {
            measurement.emplace(tubes, *solved);
            return std::nullopt;
        }
    }
    DealVerdict found = FairDeal::VerdictOf(*solved);
    if (measurement) {
        const std::optional<DifficultyMeasures> measures = measurement->Advance(expansions);
        if (!measures) return std::nullopt;
        found.score = Difficulty::Score(*measures);
    }
    verdict = found;
    return verdict;
}
