// Asks at fixed game counts, one threshold after the other.
#pragma once

#include <cstdint>
#include <vector>

#include "flow/AskRatingLogic.h"

class DumbAskRatingLogic : public AskRatingLogic {
public:
    std::vector<std::int32_t> askRatingThresholds;

    bool ShouldAskRating(std::int32_t thresholdId, float gamesCount) const override;
};
