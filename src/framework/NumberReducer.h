// Two-digit thousands and millions texts of a float ("12K", "03M").
#pragma once

#include <string>

namespace Orin::Core::Architecture::Helper {

class NumberReducer {
public:
    static constexpr float OneKilo = 1000.0f;
    static constexpr float OneMega = 1000000.0f;

    // From one million on: millions with at least two digits and an "M"; below, the float's
    // default text.
    static std::string ToMegaFormat(float value);
    // The same with thousands and "K".
    static std::string ToKiloFormat(float value);
};

}  // namespace Orin::Core::Architecture::Helper
