// One liquid layer of a tube: a colour and a thickness in units.
#pragma once

#include <cstdint>

struct WaterData {
    std::int32_t colorId = -1;
    float height = 0.0f;  // whole at rest; fractional only while a pour is animated
};
