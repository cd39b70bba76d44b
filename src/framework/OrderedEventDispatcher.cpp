#include "framework/OrderedEventDispatcher.h"

namespace Orin::Core {

void OrderedEventDispatcher::Dispatch() const {
    for (const std::unique_ptr<SceneEvent>& event : listeners) {
        if (event) event->Invoke();
    }
}

std::size_t OrderedEventDispatcher::FinalListenersCount() const {
    std::size_t total = 0;
    for (const std::unique_ptr<SceneEvent>& event : listeners) {
        if (event) total += event->BoundCount();
    }
    return total;
}

}  // namespace Orin::Core
