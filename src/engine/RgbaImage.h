// A picture in memory: width x height pixels, 4 bytes each (R, G, B, A; alpha not premultiplied),
// top row first. Draw lists carry it shared, so a backend uploads it once and an unchanged list
// stays equal.
#pragma once

#include <cstdint>
#include <vector>

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};
