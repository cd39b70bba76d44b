// Signed big-number texts for the screens (the coin balance) and grouped integers.
#pragma once

#include <concepts>
#include <string>

namespace Orin::Core {

class BigNumberStringUnited {
public:
    // The big-number text of the magnitude, with "-" in front of a negative value.
    static std::string ToLargeNumberString(double value);
    static std::string ToLargeNumberString(float value);
    // The magnitude is taken as a double, so the lowest int or long has one too.
    template <std::integral I>
    static std::string ToLargeNumberString(I value) {
        return ToLargeNumberString(static_cast<double>(value));
    }

    // "1,234,567": thousands grouping, no decimals.
    static std::string ToStringWithComma(int value);
};

}  // namespace Orin::Core
