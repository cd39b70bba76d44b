// A list of scene events fired one after another in list order.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "framework/SceneEvent.h"

namespace Orin::Core {

class OrderedEventDispatcher {
public:
    // Null entries are allowed (an unset slot) and are skipped.
    using EventList = std::vector<std::unique_ptr<SceneEvent>>;

    // A failing callback stops the dispatch; the failure reaches the caller.
    void Dispatch() const;

    const EventList& Listeners() const { return listeners; }
    EventList& Listeners() { return listeners; }
    void SetListeners(EventList events) { listeners = std::move(events); }

    // Number of entries in the list, unset ones included.
    std::size_t ListenersCount() const { return listeners.size(); }
    // Callbacks bound by the scene assembly over all events.
    std::size_t FinalListenersCount() const;

private:
    EventList listeners;
};

}  // namespace Orin::Core
