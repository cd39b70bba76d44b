// Resumable routines as C++20 coroutines. A routine is started on a component (StartRoutine),
// runs its first step at once and then waits on one of the awaitables below:
//   co_await NextFrame{};            resumes after the next frame's Update
//   co_await WaitSeconds{s};         scaled game time
//   co_await WaitRealSeconds{s};     real time (keeps running through time scale 0 and background)
//   co_await WaitEndOfFrame{};       after the draw, with the end-of-frame work
//   co_await WaitUntil{pred};        checked once per frame after Update
//   co_await OtherRoutine(...);      runs the other routine inside this one, resumes when it ends
// An exception that leaves a routine ends it; the scheduler logs it with the owner's name. An
// exception from an awaited routine reaches the awaiting one at its co_await.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "framework/Coroutine.h"

class Component;

struct NextFrame {};
struct WaitEndOfFrame {};
struct WaitSeconds {
    float seconds = 0;
};
struct WaitRealSeconds {
    float seconds = 0;
};
struct WaitUntil {
    std::function<bool()> predicate;
};

namespace detail {
struct RoutineState;
}

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Until };

    struct WaitAwaiter {
        promise_type* promise;
        WaitKind kind;
        double seconds = 0;
        std::function<bool()> predicate;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle handle);
        void await_resume() const noexcept {}
    };

    struct ChildAwaiter {
        Routine& child;
        bool await_ready() const noexcept;
        std::coroutine_handle<> await_suspend(Handle parent);
        void await_resume();
    };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle handle) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        WaitAwaiter await_transform(NextFrame) { return {this, WaitKind::NextFrame, 0, {}}; }
        WaitAwaiter await_transform(WaitEndOfFrame) { return {this, WaitKind::EndOfFrame, 0, {}}; }
        WaitAwaiter await_transform(WaitSeconds w) {
            return {this, WaitKind::Seconds, w.seconds, {}};
        }
        WaitAwaiter await_transform(WaitRealSeconds w) {
            return {this, WaitKind::RealSeconds, w.seconds, {}};
        }
        WaitAwaiter await_transform(WaitUntil w) {
            return {this, WaitKind::Until, 0, std::move(w.predicate)};
        }
        ChildAwaiter await_transform(Routine&& child) { return {child}; }
        ChildAwaiter await_transform(Routine& child) { return {child}; }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    // Destroying a suspended routine frees its frame and every routine it is awaiting.
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    Handle GetHandle() const { return handle_; }
    void Reset();

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

namespace detail {
// One started routine, shared between the scheduler (owner) and handles (observers).
struct RoutineState {
    Component* owner = nullptr;
    std::uint64_t id = 0;
    Routine root;
    std::coroutine_handle<> leaf;  // the innermost awaiting coroutine, resumed next
    Routine::WaitKind wait = Routine::WaitKind::None;
    double deadline = 0;
    std::function<bool()> predicate;
    std::uint64_t waitFrame = 0;
    bool running = false;
    bool finished = false;  // ended, failed or stopped; its frame is (or will be) freed
};
}  // namespace detail

// Refers to a started routine without owning it; stays safe after the routine ends.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> state) : state_(std::move(state)) {}
    bool Running() const {
        auto state = state_.lock();
        return state && !state->finished;
    }
    std::shared_ptr<detail::RoutineState> Lock() const { return state_.lock(); }

private:
    std::weak_ptr<detail::RoutineState> state_;
};
