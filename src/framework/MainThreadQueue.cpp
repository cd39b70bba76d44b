#include "framework/MainThreadQueue.h"

#include <iterator>
#include <utility>

namespace Orin::Core {

void MainThreadQueue::DispatchToMainThread(Callback callback) {
    if (!callback) return;
    std::lock_guard guard(lock_);
    callbacks.push_back(std::move(callback));
}

void MainThreadQueue::RunPending() {
    std::vector<Callback> taken;
    {
        std::lock_guard guard(lock_);
        taken.swap(callbacks);
    }
    for (auto it = taken.begin(); it != taken.end(); ++it) {
        try {
            (*it)();
        } catch (...) {
            // Dropping the rest would lose work another thread handed over (a granted reward).
            std::lock_guard guard(lock_);
            callbacks.insert(callbacks.begin(), std::make_move_iterator(std::next(it)),
                             std::make_move_iterator(taken.end()));
            throw;
        }
    }
}

std::size_t MainThreadQueue::PendingCount() const {
    std::lock_guard guard(lock_);
    return callbacks.size();
}

}  // namespace Orin::Core
