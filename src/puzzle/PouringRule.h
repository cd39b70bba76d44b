// Whether the top layer of one tube may pour into another, and how many units move.
#pragma once

#include <cstdint>

class TubeModel;
class WaterLayers;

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

    // Pours a recorded pour of `amount` units back at once: the receiver's top returns to the
    // giver (merging when the giver kept part of that layer), both totals move back and both
    // tops are rounded, the receiver's first. Pours are undone last first, so the receiver's
    // top is the liquid of this very pour and both lists return to their state before it.
    // The layer editors are the ones over each tube's own list, so a running total kept beside
    // the layers (the one a view draws from) follows the edit.
    static void Undo(TubeModel& giver, WaterLayers& giverLayers, TubeModel& receiver,
                     WaterLayers& receiverLayers, std::int32_t amount);
    // The same on the models' own lists, for tools and tests.
    static void Undo(TubeModel& giver, TubeModel& receiver, std::int32_t amount);
};
