// Decides, from the count of games, when the generic game-over counter asks for a rating.
#pragma once

#include <cstdint>

#include "engine/Component.h"

class AskRatingLogic : public Component {
public:
    virtual bool ShouldAskRating(std::int32_t thresholdId, float gamesCount) const = 0;
};
