// A social event held back until the social SDK is ready.
#pragma once

#include <map>
#include <string>

#include "analytics/AnalyticsEvent.h"

namespace Plume {

struct AnalyticsData {
    std::string eventName;
    float numberToSum = 0;
    std::map<std::string, AnalyticsValue, std::less<>> parameters;

    bool operator==(const AnalyticsData&) const = default;
};

}  // namespace Plume
