#include "framework/RunContext.h"

namespace Orin::Core {

std::atomic<RunContext*>& RunContext::CurrentPointer() {
    // The one process-wide pointer left: which context is the run's.
    static std::atomic<RunContext*> current{nullptr};
    return current;
}

RunContext& RunContext::Current() {
    if (RunContext* context = CurrentPointer().load(std::memory_order_acquire)) return *context;
    // A program that never makes a context (a tool, a benchmark) runs on the process's own.
    static RunContext process;
    RunContext* expected = nullptr;
    CurrentPointer().compare_exchange_strong(expected, &process, std::memory_order_acq_rel);
    return *CurrentPointer().load(std::memory_order_acquire);
}

std::size_t RunContext::NextId() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

RunContext::~RunContext() {
    // Slots may reach other slots as they go (a live instance unregistering itself), so each is
    // taken out of the list before it is destroyed, youngest first.
    for (;;) {
        Erased value;
        {
            std::lock_guard lock(mutex_);
            if (made_.empty()) break;
            value = std::move(slots_[made_.back()]);
            made_.pop_back();
        }
        value.reset();
    }
    RunContext* self = this;
    CurrentPointer().compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

RunContext::Scope::Scope(RunContext& context)
    : previous_(CurrentPointer().exchange(&context, std::memory_order_acq_rel)) {}

RunContext::Scope::~Scope() {
    CurrentPointer().store(previous_, std::memory_order_release);
}

}  // namespace Orin::Core
