// What an analytics service client offers the game: take one event.
#pragma once

#include "analytics/AnalyticsEvent.h"

namespace Plume {

class IAnalyticsClient {
public:
    virtual ~IAnalyticsClient() = default;
    // Delivery is the client's business; the game neither waits nor retries.
    virtual void LogEvent(const AnalyticsEvent& event) = 0;
    // Makes what was sent so far durable (a save point); nothing for clients that hold nothing.
    virtual void Flush() {}
};

}  // namespace Plume
