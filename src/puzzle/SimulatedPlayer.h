// A careless player for checking the difficulty score: random legal pours with one step of
// lookahead, so it never walks into a position without a pour and always takes a winning pour.
#pragma once

#include <cstdint>
#include <vector>

#include "puzzle/Solver.h"

struct SimulatedPlayerOptions {
    std::int32_t tries = 24;  // games per deal
    // Pours per game before it gives up, per colour of the deal.
    std::int32_t poursPerColor = 12;
};

class SimulatedPlayer {
public:
    // The share of games won; the same seed gives the same games on every platform.
    static double WinRate(const std::vector<SolverTube>& tubes, std::uint64_t seed,
                          const SimulatedPlayerOptions& options = {});
};
