// Cached decimal texts of small numbers, so per-frame counters build no strings.
#pragma once

#include <string>

namespace Orin::Core {

class IntToFixedString {
public:
    static constexpr int MaxValue = 200;

    // The text of a number from 0 to MaxValue - 1; anything else throws std::out_of_range.
    static const std::string& ToFixedString(int numberUnder100);
};

}  // namespace Orin::Core
