// One pour as undo needs it: who gave, who received, how many whole units.
#pragma once

#include <cstdint>

class Tube;

struct UndoStep {
    Tube* givedTube = nullptr;
    Tube* receivedTube = nullptr;
    std::int32_t amount = 0;
};
