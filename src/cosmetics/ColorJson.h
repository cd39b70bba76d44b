// Reads colours written in data files as "#RRGGBB" or "#RRGGBBAA".
#pragma once

#include <string_view>

#include "engine/Color.h"

class ColorJson {
public:
    // Throws std::invalid_argument naming the text when it is not such a colour.
    static Color Parse(std::string_view text);
};
