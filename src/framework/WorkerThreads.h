// Where the game's off-frame work (solver runs) goes: a thread of its own where the build has
// threads; where it has none, either at once on the calling thread, or (the browser page) a
// slice at a time between frames, so no frame waits for a whole run. The assembly in app/ says
// which; the callers see a future either way.
#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace Orin::Core::WorkerThreads {

// On by default. Off, Start runs the job before it returns, so waiting on its future never
// needs a second thread.
void SetAvailable(bool available);
bool Available();
// Without threads, stepped jobs wait for RunQueued instead of running at once.
void SetSliced(bool sliced);
bool Sliced();

// Runs queued steps, the jobs taking turns, until `budget` has passed (at least one step when
// any is queued); true while a job remains. Called by a frame loop without threads.
bool RunQueued(std::chrono::steady_clock::duration budget);
// Queued jobs, not yet done.
std::size_t Queued();

namespace detail {
// One step of a queued job; true once the job is done (its promise kept).
void Enqueue(std::function<bool()> step);
}  // namespace detail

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

// A job done in steps: each call of `step` does a bounded share of the work and gives the
// result once there is one. With threads the steps run back to back on a thread; without, at
// once, or sliced between frames (RunQueued).
template <class Result>
std::future<Result> StartSteps(std::function<std::optional<Result>()> step) {
    const auto finish = [step] {
        for (;;)
            if (std::optional<Result> result = step()) return std::move(*result);
    };
    if (!Sliced() || Available()) return Start(finish);
    auto done = std::make_shared<std::promise<Result>>();
    std::future<Result> future = done->get_future();
    detail::Enqueue([step = std::move(step), done]() mutable {
        try {
            std::optional<Result> result = step();
            if (!result) return false;
            done->set_value(std::move(*result));
        } catch (...) {
            done->set_exception(std::current_exception());
        }
        return true;
    });
    return future;
}

// Waits until a job's future is ready; a sliced job is run to its end here.
template <class T>
void Finish(std::future<T>& future) {
    if (!future.valid()) return;
    while (future.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        if (!RunQueued(std::chrono::steady_clock::duration::zero())) break;
    future.wait();
}

}  // namespace Orin::Core::WorkerThreads
