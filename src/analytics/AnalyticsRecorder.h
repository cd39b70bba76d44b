// An analytics client that keeps every event in memory, for tests and tools.
#pragma once

#include <vector>

#include "analytics/IAnalyticsClient.h"

namespace Plume {

class AnalyticsRecorder final : public IAnalyticsClient {
public:
    void LogEvent(const AnalyticsEvent& event) override;
    const std::vector<AnalyticsEvent>& Events() const { return events_; }
    void Clear() { events_.clear(); }

private:
    std::vector<AnalyticsEvent> events_;
};

}  // namespace Plume
