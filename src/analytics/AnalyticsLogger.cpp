#include "analytics/AnalyticsLogger.h"

#include "analytics/Analytics.h"

namespace Plume {

void AnalyticsLogger::LogEvent() {
    Analytics::LogEvent(eventName, valueToSum);
}

}  // namespace Plume
