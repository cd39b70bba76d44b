// The phases of one tube's lift-and-pour motion.
#pragma once

#include <cstdint>

enum class TubeMovementState : std::int32_t {
    Idle = 0,
    BecomingActive = 1,
    Active = 2,
    Giving = 3,
    Receiving = 4,
    BecomingIdle = 5,
};
