#include "framework/BigNumberStringUnited.h"

#include <cmath>

#include "framework/BigNumberString.h"
#include "framework/InvariantNumberFormat.h"

namespace Orin::Core {

std::string BigNumberStringUnited::ToLargeNumberString(double value) {
    if (value < 0) {
        std::string text = "-";
        return text += BigNumberString::ToBigNumberString(std::fabs(value));
    }
    return BigNumberString::ToBigNumberString(value);
}

std::string BigNumberStringUnited::ToLargeNumberString(float value) {
    return ToLargeNumberString(static_cast<double>(value));
}

std::string BigNumberStringUnited::ToStringWithComma(int value) {
    return InvariantNumberFormat::N0(static_cast<long long>(value));
}

}  // namespace Orin::Core
