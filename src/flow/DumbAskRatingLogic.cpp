#include "flow/DumbAskRatingLogic.h"

#include <cmath>

bool DumbAskRatingLogic::ShouldAskRating(std::int32_t thresholdId, float gamesCount) const {
    if (thresholdId < 0 || static_cast<std::size_t>(thresholdId) >= askRatingThresholds.size())
        return false;
    // Restarts count a fraction of a game; a partly counted game counts as the next whole one.
    return static_cast<std::int32_t>(std::ceil(gamesCount)) ==
           askRatingThresholds[static_cast<std::size_t>(thresholdId)];
}
