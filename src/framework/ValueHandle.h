// An observable value: every write notifies (old, new), even when the value stays the same.
#pragma once

#include <utility>

#include "framework/CallbackList.h"

namespace Orin::Core {

template <typename T>
class ValueHandle {
public:
    ValueHandle() = default;
    explicit ValueHandle(T initial) : value_(std::move(initial)) {}
    ValueHandle(const ValueHandle&) = delete;
    ValueHandle& operator=(const ValueHandle&) = delete;

    const T& Value() const { return value_; }

    // Listeners get copies, so one that writes again cannot change what later listeners see.
    void SetValue(T value) {
        T old = std::exchange(value_, std::move(value));
        if (!OnValueChanged.Empty()) OnValueChanged.Invoke(std::move(old), value_);
    }

    CallbackList<T, T> OnValueChanged;

private:
    T value_{};
};

}  // namespace Orin::Core
