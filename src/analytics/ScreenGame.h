// The screen in front, as screen-time tracking counts it.
#pragma once

#include <cstdint>

enum class ScreenGame : std::uint8_t {
    Menu = 0,
    Settings = 1,
    Shop = 2,
    GamePlay = 3,
    Rate = 4,
    Splash = 5,
    Win = 6,
    Halloween = 7
};
