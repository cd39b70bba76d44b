// A colour with straight (not premultiplied) alpha, channels 0..1.
#pragma once

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    friend bool operator==(Color, Color) = default;
};
