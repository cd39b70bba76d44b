// The solver's verdict on one deal worked out a share at a time: the search for a shortest
// solution, then, for a graded deal, the first pours its score counts. A caller without threads
// (the browser page) spreads the steps over frames; run to its end it answers what
// FairDeal::Judge does.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "puzzle/DifficultyMeasurement.h"
#include "puzzle/FairDeal.h"
#include "puzzle/Solver.h"

class DealJudgement {
public:
    // Throws as Solver::Solve does.
    DealJudgement(std::vector<SolverTube> tubes, std::size_t stateBudget, bool score);

    // Expands up to `expansions` more positions; the verdict once there is one (then always).
    std::optional<DealVerdict> Advance(std::size_t expansions);

private:
    std::vector<SolverTube> tubes;
    bool score;
    SolverSearch search;
    std::optional<SolverResult> solved;
    std::optional<DifficultyMeasurement> measurement;
    std::optional<DealVerdict> verdict;
};
