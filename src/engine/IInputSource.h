// Where pointer presses, keys and focus, pause and quit changes come from.
#pragma once

#include <vector>

#include "engine/PlatformEvent.h"

class IInputSource {
public:
    virtual ~IInputSource() = default;
    // Everything that happened since the previous call, oldest first.
    virtual std::vector<PlatformEvent> PollEvents() = 0;
};
