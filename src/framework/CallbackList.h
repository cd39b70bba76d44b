// Multicast callbacks run synchronously in subscription order, with RAII subscriptions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Orin::Core {

namespace detail {
struct CallbackListStateBase {
    virtual ~CallbackListStateBase() = default;
    virtual void Remove(std::uint64_t id) = 0;
};
}  // namespace detail

// Unsubscribes when it goes away (or on Reset), so no listener outlives its owner. Safe to keep
// after the list itself is gone.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::CallbackListStateBase> state, std::uint64_t id)
        : state_(std::move(state)), id_(id) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept
        : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            state_ = std::move(other.state_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset() {
        if (id_ != 0) {
            if (auto state = state_.lock()) state->Remove(id_);
        }
        state_.reset();
        id_ = 0;
    }
    bool Active() const { return id_ != 0 && !state_.expired(); }

private:
    std::weak_ptr<detail::CallbackListStateBase> state_;
    std::uint64_t id_ = 0;
};

template <typename... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;

    CallbackList() : state_(std::make_shared<State>()) {}
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;

    // The returned token must be kept: dropping it unsubscribes at once.
    [[nodiscard]] Subscription Subscribe(Callback callback) {
        const std::uint64_t id = Add(std::move(callback));
        return Subscription(state_, id);
    }

    // For wiring that lives as long as the list (scene events bound by the scene assembly).
    void AddPersistent(Callback callback) { Add(std::move(callback)); }

    // Runs every subscriber in subscription order. Subscribers added during the call wait for
    // the next one; subscribers removed during the call are skipped. An exception propagates to
    // the caller and stops the remaining subscribers.
    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = state_->entries;
        for (const Entry& entry : snapshot) {
            if (state_->Contains(entry.id)) (*entry.callback)(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

    std::size_t Count() const { return state_->entries.size(); }
    bool Empty() const { return state_->entries.empty(); }
    void Clear() { state_->entries.clear(); }

private:
    struct Entry {
        std::uint64_t id;
        std::shared_ptr<Callback> callback;
    };
    struct State final : detail::CallbackListStateBase {
        std::vector<Entry> entries;
        std::uint64_t nextId = 1;
        void Remove(std::uint64_t id) override {
            std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
        }
        bool Contains(std::uint64_t id) const {
            for (const Entry& e : entries)
                if (e.id == id) return true;
            return false;
        }
    };

    std::uint64_t Add(Callback callback) {
        const std::uint64_t id = state_->nextId++;
        state_->entries.push_back({id, std::make_shared<Callback>(std::move(callback))});
        return id;
    }

    std::shared_ptr<State> state_;
};

}  // namespace Orin::Core
