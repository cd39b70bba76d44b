#include "engine/Routine.h"

#include "engine/Time.h"

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        Reset();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

void Routine::Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
}

void Routine::WaitAwaiter::await_suspend(Handle handle) {
    detail::RoutineState* state = promise->state;
    state->leaf = handle;
    state->wait = kind;
    state->waitFrame = Time::frameCount();
    if (kind == WaitKind::Seconds) state->deadline = Time::time() + seconds;
    if (kind == WaitKind::RealSeconds) state->deadline = Time::realtimeSinceStartup() + seconds;
    state->predicate = std::move(predicate);
}

bool Routine::ChildAwaiter::await_ready() const noexcept {
    return child.Done();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) {
    promise_type& childPromise = child.GetHandle().promise();
    childPromise.state = parent.promise().state;
    childPromise.continuation = parent;
    childPromise.state->leaf = child.GetHandle();
    return child.GetHandle();
}

void Routine::ChildAwaiter::await_resume() {
    if (child.Valid() && child.GetHandle().promise().exception) {
        std::rethrow_exception(child.GetHandle().promise().exception);
    }
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle handle) noexcept {
    promise_type& promise = handle.promise();
    if (promise.continuation) {
        if (promise.state) promise.state->leaf = promise.continuation;
        return promise.continuation;
    }
    return std::noop_coroutine();
}
