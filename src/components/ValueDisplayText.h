// The default text of a displayed value: decimal for numbers (shortest round-trip form for
// floating point), the string itself for strings, else what the value's << operator writes.
#pragma once

#include <charconv>
#include <concepts>
#include <sstream>
#include <string>
#include <type_traits>

#include "framework/PortableCharConv.h"

namespace Orin::Core::UI {

template <typename T>
std::string ValueDisplayText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        char buffer[64];
        const auto result = PortableCharConv::ToChars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    } else if constexpr (std::is_convertible_v<const T&, std::string>) {
        return std::string(value);
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}

}  // namespace Orin::Core::UI
