// Deals a level and, when asked, deals it again while the solver proves the deal unsolvable. A
// deal is a function of its options (the mode), its seed and its colour count alone.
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
    // Fills level (its levelId untouched) with an accepted deal of colorCount colours; the same
    // options, seed and colour count give the same level on every platform and thread.
    static FairDealReport Deal(LevelEntry& level, std::int32_t colorCount,
                               const FairDealOptions& options, std::uint64_t seed);
    // One deal: the generator's attempts until one is accepted, drawing from stream; answers
    // the attempt count. A re-deal continues the same stream.
    static std::int32_t DealOnce(LevelEntry& level, std::int32_t colorCount, RandomStream& stream);
};
