// Everything that lives for one run of the game, in one place, as Dear ImGui's context.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

namespace Orin::Core {

// Each layer keeps its run-wide state (remote values, the analytics cache and clients, consent,
// the record's events, the live instances, the random streams) as a slot of the current
// context: a plain struct of its own, made with its default values on first use. The names the
// game defines as static are thin fronts that forward here, so a new context starts clean and
// two contexts share nothing. The assembly owns the run's context; tests make one per test.
class RunContext {
public:
    RunContext() = default;
    // Slots go in the reverse order of their making, so nothing outlives what it used.
    ~RunContext();
    RunContext(const RunContext&) = delete;
    RunContext& operator=(const RunContext&) = delete;

    // The one way to reach run-wide state. Before any context is made current this is the
    // process's own, so a program that never makes one still runs.
    static RunContext& Current();

    // Makes `context` current while it lives; the one before comes back afterwards.
    class Scope {
    public:
        explicit Scope(RunContext& context);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        RunContext* previous_;
    };

    // The slot of type T, made on first use. Any thread (the analytics clients and the
    // main-thread queue are reached from workers); the slot's own fields guard themselves.
    template <class T>
    T& Get() {
        const std::size_t id = IdOf<T>();
        std::lock_guard lock(mutex_);
        if (id >= slots_.size()) slots_.resize(id + 1);
        Erased& slot = slots_[id];
        if (!slot) {
            slot = Erased(new T(), Deleter{&Delete<T>});
            made_.push_back(id);
        }
        return *static_cast<T*>(slot.get());
    }
    // The slot of type T if something has made it, else null.
    template <class T>
    T* Find() {
        const std::size_t id = IdOf<T>();
        std::lock_guard lock(mutex_);
        return id < slots_.size() ? static_cast<T*>(slots_[id].get()) : nullptr;
    }

private:
    struct Deleter {
        void (*destroy)(void*) = nullptr;
        void operator()(void* value) const { destroy(value); }
    };
    using Erased = std::unique_ptr<void, Deleter>;
    template <class T>
    static void Delete(void* value) {
        delete static_cast<T*>(value);
    }
    // Each slot type's index, the same in every context: a lookup is an index, not a search.
    static std::size_t NextId();
    template <class T>
    static std::size_t IdOf() {
        static const std::size_t id = NextId();
        return id;
    }

    static std::atomic<RunContext*>& CurrentPointer();

    std::mutex mutex_;
    std::vector<Erased> slots_;
    std::vector<std::size_t> made_;  // in the order of making
};

// A run-wide value seen through a static name: `static constexpr RunValue<&Slot::field> name{}`
// reads and writes `field` of the current context's Slot, so `X::name = 3` and `int n = X::name`
// read as if the name were a plain static. Holds nothing itself.
template <auto Member>
struct RunValue;

template <class Slot, class T, T Slot::*Member>
struct RunValue<Member> {
    static T& Ref() { return RunContext::Current().Get<Slot>().*Member; }
    operator T&() const { return Ref(); }
    const RunValue& operator=(T value) const {
        Ref() = std::move(value);
        return *this;
    }
    // A pointer-valued name reads as the pointer itself (`X::instance->Method()`).
    auto operator->() const {
        if constexpr (std::is_pointer_v<T>)
            return Ref();
        else
            return &Ref();
    }
};

// A run-wide callback list seen through a static name, for `X::OnY.Subscribe(...)` and
// `X::OnY.Invoke(...)`.
template <auto Member>
struct RunEvent;

template <class Slot, class List, List Slot::*Member>
struct RunEvent<Member> {
    static List& Ref() { return RunContext::Current().Get<Slot>().*Member; }
    template <class Callback>
    [[nodiscard]] auto Subscribe(Callback&& callback) const {
        return Ref().Subscribe(std::forward<Callback>(callback));
    }
    template <class... Args>
    void Invoke(Args&&... args) const {
        Ref().Invoke(std::forward<Args>(args)...);
    }
    template <class... Args>
    void operator()(Args&&... args) const {
        Ref().Invoke(std::forward<Args>(args)...);
    }
    template <class Callback>
    void AddPersistent(Callback&& callback) const {
        Ref().AddPersistent(std::forward<Callback>(callback));
    }
    std::size_t Count() const { return Ref().Count(); }
    bool Empty() const { return Ref().Empty(); }
    operator List&() const { return Ref(); }
};

}  // namespace Orin::Core
