// One event as the game hands it to an analytics client: service, name, typed parameters.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Plume {

// The two outside services the game reports to.
namespace AnalyticsService {
inline constexpr std::string_view Firebase = "firebase";  // the mobile analytics service
inline constexpr std::string_view Facebook = "facebook";  // the social app-events service
}  // namespace AnalyticsService

// Integers are 64-bit; enumerations travel as the text of their names.
using AnalyticsValue = std::variant<std::int64_t, std::string>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;

    static AnalyticsParameter Int(std::string name, std::int64_t value) {
        return {std::move(name), value};
    }
    static AnalyticsParameter Text(std::string name, std::string value) {
        return {std::move(name), std::move(value)};
    }
    bool operator==(const AnalyticsParameter&) const = default;
};

struct AnalyticsEvent {
    std::string service;
    std::string name;
    std::vector<AnalyticsParameter> parameters;  // in the order sent
    std::optional<double> valueToSum;            // social events only
    std::chrono::system_clock::time_point time;  // stamped when sent

    static AnalyticsEvent Firebase(std::string name,
                                   std::vector<AnalyticsParameter> parameters = {}) {
        return {std::string(AnalyticsService::Firebase),
                std::move(name),
                std::move(parameters),
                std::nullopt,
                {}};
    }
    static AnalyticsEvent Facebook(std::string name, std::optional<double> valueToSum,
                                   std::vector<AnalyticsParameter> parameters = {}) {
        return {std::string(AnalyticsService::Facebook),
                std::move(name),
                std::move(parameters),
                valueToSum,
                {}};
    }
};

}  // namespace Plume
