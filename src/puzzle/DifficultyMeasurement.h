// A deal's difficulty measures worked out a share at a time: the search behind each distinct
// first pour, one slice of positions per step, so a caller without threads (the browser page)
// can spread them over frames. Run to its end it measures what Difficulty::Measure does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "puzzle/Difficulty.h"
#include "puzzle/Solver.h"
#include "puzzle/SolverPosition.h"

class DifficultyMeasurement {
public:
    // `solved` is the solver's answer for `tubes` (its shortest solution at weight 1).
    DifficultyMeasurement(std::vector<SolverTube> tubes, const SolverResult& solved);

    // Expands up to `expansions` positions of the current first pour's search (setting up the
    // next one when it has none); the measures once every first pour is decided (then always).
    std::optional<DifficultyMeasures> Advance(std::size_t expansions);

private:
    // The next distinct first pour's search, or false when none is left.
    bool StartNextPour();

    std::vector<SolverTube> tubes;
    DifficultyMeasures measures;
    std::set<SolverPosition::Key> seen;
    std::int32_t from = 0;
    std::int32_t to = 0;
    std::optional<SolverSearch> search;
    bool done = false;
};
