// The phase of one attempt at the current level.
#pragma once

#include <cstdint>

enum class GameState : std::int32_t {
    Prepare = 0,
    Beat = 1,
    Over = 2,
};
