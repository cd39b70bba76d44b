// Whether the top layer of one tube may pour into another, and how many units move.
#pragma once

#include <cstdint>

class TubeModel;

struct PourDecision {
    bool accepted = false;
    std::int32_t amount = 0;
};

class PouringRule {
public:
    // The decision from the raw quantities, for callers that keep no TubeModel (the solver).
    static PourDecision Decide(std::int32_t receiverHeight, std::int32_t receiverTopColorId,
                               std::int32_t giverTopColorId, float giverTopHeight);
    // Both tubes at rest.
    static PourDecision Decide(const TubeModel& giver, const TubeModel& receiver);

    // Decides and, when accepted, moves the units at once and settles both tubes, as a finished
    // animated pour would leave them. For tools, the solver and tests.
    static PourDecision PourAtRest(TubeModel& giver, TubeModel& receiver);
};
