// Brings callbacks posted from any thread onto the main thread, run once per frame.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace Orin::Core {

class MainThreadQueue {
public:
    using Callback = std::function<void()>;

    // Any thread. An empty callback is ignored.
    void DispatchToMainThread(Callback callback);

    // Main thread, once per frame: runs what was queued before the call, in queued order and
    // outside the lock, so a callback may post again; what it posts waits for the next call.
    // If a callback throws, the ones after it are put back at the front of the queue for the
    // next call and the exception propagates.
    void RunPending();

    std::size_t PendingCount() const;

private:
    mutable std::mutex lock_;
    std::vector<Callback> callbacks;
};

}  // namespace Orin::Core
