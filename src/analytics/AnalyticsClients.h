// The process-wide place where the game installs its analytics clients; none means dropped.
#pragma once

#include <memory>

#include "analytics/IAnalyticsClient.h"

namespace Plume {

class AnalyticsClients {
public:
    static void Install(std::shared_ptr<IAnalyticsClient> client);
    static void Remove(const IAnalyticsClient& client);
    static void Clear();
    static bool Empty();

    // Stamps the time and hands the event to every installed client in installation order.
    // A failing client is logged and skipped: reporting never fails the game's own flow.
    static void Send(AnalyticsEvent event);
    // Flushes every installed client (at the game's save points); a failure is logged and skipped.
    static void Flush();
};

}  // namespace Plume
