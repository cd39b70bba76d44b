// Short big-number texts with a letter and up to two truncated decimals ("1.23k", "2m").
#pragma once

#include <concepts>
#include <string>

namespace Orin::Core {

class LargeNumberString {
public:
    // Thresholds as the game has always had them: from pT on they are the single-precision
    // neighbours of the powers of ten, not the powers themselves.
    static constexpr double pK = 1000.0;
    static constexpr double pM = 1000000.0;
    static constexpr double pB = 1000000000.0;
    static constexpr double pT = 999999995904.0;
    static constexpr double pQ = 999999986991104.0;
    static constexpr double pQ2 = 9.999999843067494e17;
    static constexpr double pS = 1.0000000200408773e21;
    static constexpr double pS2 = 1.0000000138484279e24;
    static constexpr double pO = 9.999999884841548e26;
    static constexpr double pN = 1.0000000150474662e30;
    static constexpr double pD = 9.999999944957273e32;
    static constexpr double INF = 9.999999616903162e35;

    static std::string ToLargeNumberString(double value);
    template <std::integral I>
    static std::string ToLargeNumberString(I value) {
        return ToLargeNumberString(static_cast<double>(value));
    }

    // Whole part, then up to two decimals cut off (not rounded): 2.999 gives "2.99".
    static std::string GetPrefixNumber(double value);
};

}  // namespace Orin::Core
