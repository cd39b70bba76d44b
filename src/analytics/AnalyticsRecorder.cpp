#include "analytics/AnalyticsRecorder.h"

namespace Plume {

void AnalyticsRecorder::LogEvent(const AnalyticsEvent& event) {
    events_.push_back(event);
}

}  // namespace Plume
