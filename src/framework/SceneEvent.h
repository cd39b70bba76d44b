// An event whose callbacks the scene assembly binds, plus listeners that subscribe at run time.
#pragma once

#include <cstddef>
#include <functional>

#include "framework/CallbackList.h"

namespace Orin::Core {

class SceneEvent {
public:
    using Callback = std::function<void()>;

    SceneEvent() = default;
    SceneEvent(const SceneEvent&) = delete;
    SceneEvent& operator=(const SceneEvent&) = delete;

    // Wiring done by the scene assembly; it lives as long as the event.
    void Bind(Callback callback) { bound_.AddPersistent(std::move(callback)); }
    [[nodiscard]] Subscription AddListener(Callback callback) {
        return runtime_.Subscribe(std::move(callback));
    }

    // Bound callbacks first, then run-time listeners, each in the order they were added. A
    // failing callback stops the rest and reaches the caller.
    void Invoke() const;

    // Only the callbacks the scene assembly bound.
    std::size_t BoundCount() const { return bound_.Count(); }

private:
    CallbackList<> bound_;
    CallbackList<> runtime_;
};

}  // namespace Orin::Core
