// Which deal a spawn plays: a level number, its colour count, where the level has one of its
// own the seed that deals it, and the difficulty band it is graded to.
#pragma once

#include <cstdint>
#include <optional>

#include "puzzle/DifficultyCurve.h"

struct LevelDeal {
    std::int32_t levelId = 0;
    std::int32_t colorCount = 1;
    // None: a fresh deal, its seed drawn from the deal stream when it is dealt (a deal prepared
    // for the same level and colour count stands in for it). Set: exactly that deal.
    std::optional<std::uint64_t> seed;
    // Set: the deal is drawn again until its difficulty score lies within it (bounded draws).
    std::optional<DifficultyBand> band = std::nullopt;
    // Set: only a deal the solver proves solvable is kept, whatever levels.json says.
    bool provenSolvable = false;

    bool operator==(const LevelDeal&) const = default;
};
