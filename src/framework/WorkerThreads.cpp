#include "framework/WorkerThreads.h"

#include <atomic>
#include <deque>

namespace Orin::Core::WorkerThreads {
namespace {
std::atomic<bool> available{true};
std::atomic<bool> sliced{false};
// Only the main thread touches the queue: it exists for builds without threads.
std::deque<std::function<bool()>>& Queue() {
    static std::deque<std::function<bool()>> queue;
    return queue;
}
}  // namespace

void SetAvailable(bool on) {
    available.store(on);
}
bool Available() {
    return available.load();
}
void SetSliced(bool on) {
    sliced.store(on);
}
bool Sliced() {
    return sliced.load();
}

std::size_t Queued() {
    return Queue().size();
}

bool RunQueued(std::chrono::steady_clock::duration budget) {
    auto& queue = Queue();
    const auto until = std::chrono::steady_clock::now() + budget;
    while (!queue.empty()) {
        // Taken out while it runs, so a step that starts another job cannot disturb it; the jobs
        // take turns, so a short one is not held up behind a long one.
        std::function<bool()> step = std::move(queue.front());
        queue.pop_front();
        if (!step()) queue.push_back(std::move(step));
        if (std::chrono::steady_clock::now() >= until) break;
    }
    return !queue.empty();
}

namespace detail {
void Enqueue(std::function<bool()> step) {
    Queue().push_back(std::move(step));
}
}  // namespace detail

}  // namespace Orin::Core::WorkerThreads
