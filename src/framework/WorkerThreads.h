// Where the game's off-frame work (solver runs) goes: a thread of its own where the build has
// threads, or at once on the calling thread where it has none (the browser page). The assembly
// in app/ says which; the callers see a future either way.
#pragma once

#include <exception>
#include <future>
#include <type_traits>
#include <utility>

namespace Orin::Core::WorkerThreads {

// On by default. Off, Start runs the job before it returns, so waiting on its future never
// needs a second thread.
void SetAvailable(bool available);
bool Available();

template <class Job>
std::future<std::invoke_result_t<Job>> Start(Job&& job) {
    using Result = std::invoke_result_t<Job>;
    if (Available()) return std::async(std::launch::async, std::forward<Job>(job));
    std::promise<Result> done;
    try {
        if constexpr (std::is_void_v<Result>) {
            job();
            done.set_value();
        } else {
            done.set_value(job());
        }
    } catch (...) {
        done.set_exception(std::current_exception());
    }
    return done.get_future();
}

}  // namespace Orin::Core::WorkerThreads
