#include "framework/IntToFixedString.h"

#include <array>
#include <stdexcept>

namespace Orin::Core {
namespace {

// Built once; the last slot stays empty, so MaxValue itself is refused rather than shown blank.
const std::array<std::string, IntToFixedString::MaxValue + 1>& FixedStrings() {
    static const auto fixedStrings = [] {
        std::array<std::string, IntToFixedString::MaxValue + 1> texts;
        for (int i = 0; i < IntToFixedString::MaxValue; ++i) {
            texts[static_cast<std::size_t>(i)] = std::to_string(i);
        }
        return texts;
    }();
    return fixedStrings;
}

}  // namespace

const std::string& IntToFixedString::ToFixedString(int numberUnder100) {
    if (numberUnder100 < 0 || numberUnder100 >= MaxValue) {
        throw std::out_of_range("IntToFixedString holds 0 to " + std::to_string(MaxValue - 1) +
                                ", not " + std::to_string(numberUnder100));
    }
    return FixedStrings()[static_cast<std::size_t>(numberUnder100)];
}

}  // namespace Orin::Core
