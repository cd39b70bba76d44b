// Draws a level for a terminal: one column per tube, top unit first, and a legend of colours.
#pragma once

#include <cstdint>
#include <string>

#include "puzzle/LevelEntry.h"

class LevelText {
public:
    static std::string Draw(const LevelEntry& level, std::int32_t colorCount,
                            std::int32_t attempts);
};
