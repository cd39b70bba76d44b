// What a record type needs to be stored: a class name and ordered-JSON conversions found by ADL.
#pragma once

#include <concepts>
#include <nlohmann/json.hpp>
#include <string_view>

namespace Orin::Core::Architecture::WritableData {

template <typename T>
concept WritableRecord = std::copy_constructible<T> && std::default_initializable<T> &&
    requires(nlohmann::ordered_json& j, const nlohmann::ordered_json& cj, const T& value,
             T& target) {
    { T::ClassName } -> std::convertible_to<std::string_view>;
    to_json(j, value);
    from_json(cj, target);
};

}  // namespace Orin::Core::Architecture::WritableData
