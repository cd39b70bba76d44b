// One-shot timers on the page's event loop, for the browser build, which has no threads: the
// stand-ins' worker-thread paths (ad deliveries, fetch deadlines) run here instead, on the main
// thread between frames.
#pragma once

#ifdef __EMSCRIPTEN__
#include <functional>

namespace MainThreadTimer {

using Id = long;

// Runs the action once after the delay; the id cancels it.
Id After(double seconds, std::function<void()> action);
// Safe for a timer that has run or was cancelled already.
void Cancel(Id id);

}  // namespace MainThreadTimer
#endif
