// The process-wide place where the game installs its analytics clients; none means dropped.
#pragma once

#include "framework/SaveWriter.h"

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
    // Flush through the save writer, behind the saves already queued and off the frame: the
    // clients are taken now; a failure is logged on the main thread when the writer reports it.
    static void FlushLater(Orin::Core::SaveWriter& writer);
};

}  // namespace Plume
