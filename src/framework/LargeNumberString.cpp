#include "framework/LargeNumberString.h"

#include <cmath>
#include <cstdio>

#include "framework/BigNumberStringUnited.h"
#include "framework/InvariantNumberFormat.h"

namespace Orin::Core {
namespace {

struct Row {
    double below;
    double divisor;
    const char* letter;
};

constexpr Row kRows[] = {
    {LargeNumberString::pM, LargeNumberString::pK, "k"},
    {LargeNumberString::pB, LargeNumberString::pM, "m"},
    {LargeNumberString::pT, LargeNumberString::pB, "b"},
    {LargeNumberString::pQ, LargeNumberString::pT, "t"},
    {LargeNumberString::pQ2, LargeNumberString::pQ, "q"},
    {LargeNumberString::pS, LargeNumberString::pQ2, "Q"},
    {LargeNumberString::pS2, LargeNumberString::pS, "s"},
    {LargeNumberString::pO, LargeNumberString::pS2, "S"},
    {LargeNumberString::pN, LargeNumberString::pO, "o"},
    {LargeNumberString::pD, LargeNumberString::pN, "n"},
    {LargeNumberString::INF, LargeNumberString::pD, "d"},
};

}  // namespace

std::string LargeNumberString::ToLargeNumberString(double value) {
    // Negative values take the other formatter's text, as they always have.
    if (value < 0) {
        std::string text = "-";
        return text += BigNumberStringUnited::ToLargeNumberString(std::fabs(value));
    }
    if (value < pK) return GetPrefixNumber(value);
    for (const Row& row : kRows) {
        if (value < row.below) return GetPrefixNumber(value / row.divisor) + row.letter;
    }
    return "INF";  // also NaN, which compares below nothing
}

std::string LargeNumberString::GetPrefixNumber(double value) {
    if (!std::isfinite(value)) return InvariantNumberFormat::N0(value);
    const double whole = std::floor(value) + 0.0;  // + 0.0 turns -0 into 0
    const double hundredths = std::floor((value - whole) * 100);
    char text[400];
    if (hundredths == 0) {
        std::snprintf(text, sizeof text, "%.0f", whole);
    } else if (std::fmod(hundredths, 10) == 0) {
        std::snprintf(text, sizeof text, "%.0f.%.0f", whole, hundredths / 10);
    } else {
        std::snprintf(text, sizeof text, hundredths >= 10 ? "%.0f.%.0f" : "%.0f.0%.0f", whole,
                      hundredths);
    }
    return text;
}

}  // namespace Orin::Core
