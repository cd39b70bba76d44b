#include "platform/services/MainThreadTimer.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/eventloop.h>

#include <cstdint>
#include <map>
#include <utility>

namespace MainThreadTimer {
namespace {

struct Pending {
    long browserId = 0;
    std::function<void()> action;
};

// By our own id, so a cancelled timer that fires anyway finds nothing to run.
std::map<Id, Pending>& Timers() {
    static std::map<Id, Pending> timers;
    return timers;
}

void Fire(void* userData) {
    const auto id = static_cast<Id>(reinterpret_cast<std::intptr_t>(userData));
    auto& timers = Timers();
    const auto it = timers.find(id);
    if (it == timers.end()) return;
    std::function<void()> action = std::move(it->second.action);
    timers.erase(it);
    if (action) action();
}

}  // namespace

Id After(double seconds, std::function<void()> action) {
    static Id next = 0;
    const Id id = ++next;
    Pending& pending = Timers()[id];
    pending.action = std::move(action);
    pending.browserId =
        emscripten_set_timeout(&Fire, seconds > 0 ? seconds * 1000.0 : 0.0,
                               reinterpret_cast<void*>(static_cast<std::intptr_t>(id)));
    return id;
}

void Cancel(Id id) {
    auto& timers = Timers();
    const auto it = timers.find(id);
    if (it == timers.end()) return;
    emscripten_clear_timeout(it->second.browserId);
    timers.erase(it);
}

}  // namespace MainThreadTimer
#endif
