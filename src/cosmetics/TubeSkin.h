// One look of the glass tubes: its pictures (procedural art names) and the glass's size.
#pragma once

#include <string>

struct TubeSkin {
    std::string normalView;
    std::string mask;
    std::string fullView;
    std::string shopView;
    float width = 1;  // local units of the tube's visual, before its scale
    float height = 4;
};
