// How hard a deal is: what the solver measures of it, and the one score the campaign grades by.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "puzzle/Solver.h"

struct DifficultyMeasures {
    Solvability solvability = Solvability::Unknown;
    std::int32_t shortest = 0;        // pours in a shortest solution; 0 unless solvable
    std::size_t states = 0;           // positions the search stored to find it
    std::int32_t firstPours = 0;      // distinct positions one pour from the deal
    std::int32_t deadFirstPours = 0;  // of them, the ones proven unsolvable
};

class Difficulty {
public:
    // The solver's budget for each position one pour from the deal: one that it cannot decide
    // within it counts as open, not as a dead end.
    static constexpr std::size_t FirstPourBudget = 20'000;

    // Measures a deal the solver has already answered (its shortest solution at weight 1).
    static DifficultyMeasures Measure(const std::vector<SolverTube>& tubes,
                                      const SolverResult& solved);
    // Solves the deal first, within the given budget.
    static DifficultyMeasures Measure(const std::vector<SolverTube>& tubes,
                                      std::size_t stateBudget);

    // score = shortest + 2 log2(1 + states) + 10 deadShare, deadShare being the share of the
    // distinct first pours that lead to a dead end. Longer solutions, a wider search and more
    // ways to go wrong at once each make a deal harder; none when the deal was not proven
    // solvable.
    static std::optional<double> Score(const DifficultyMeasures& measures);
};
