// Deals a level and, when asked, deals it again while the solver proves the deal unsolvable.
#pragma once

#include <cstdint>

#include "puzzle/LevelEntry.h"
#include "puzzle/Solver.h"

struct FairDealOptions {
    // Off: exactly the generator's own deal, no solver run.
    bool solvableOnly = false;
    // The solver's budget per deal; a deal it cannot decide within it is kept.
    std::size_t stateBudget = 200'000;
    // A bound so a broken solver or an odd colour count can never hang the spawn: past it the
    // last deal is kept whatever it is.
    std::int32_t maxRedeals = 64;
};

struct FairDealReport {
    std::int32_t attempts = 0;  // generator attempts over every deal, the rejected ones included
    std::int32_t redeals = 0;   // deals thrown away as unsolvable
    // What the solver said of the kept deal; Unknown when it did not run.
    Solvability solvability = Solvability::Unknown;
};

class FairDeal {
public:
    // Fills level (its levelId untouched) with an accepted deal of colorCount colours.
    static FairDealReport Deal(LevelEntry& level, std::int32_t colorCount,
                               const FairDealOptions& options);
    // One deal: the generator's attempts until one is accepted; answers the attempt count.
    static std::int32_t DealOnce(LevelEntry& level, std::int32_t colorCount);
};
