// Fires a list of scene events in order when something in the scene asks for it.
#pragma once

#include "engine/Component.h"
#include "framework/OrderedEventDispatcher.h"

namespace Orin::Core {

class OrderedEventsTriggerer : public Component {
public:
    OrderedEventDispatcher events;

    void Trigger() const { events.Dispatch(); }
};

}  // namespace Orin::Core
