#include "engine/RoutineScheduler.h"

#include <algorithm>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "framework/OrinLog.h"

namespace {
// Absorbs the rounding of summed frame times, so a 1 s wait at 60 fps takes exactly 60 frames.
constexpr double kTimeTolerance = 1e-6;

std::string Describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

std::string OwnerName(const detail::RoutineState& state) {
    return state.owner ? state.owner->gameObject().name() : std::string("?");
}
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto& state : states_) {
        state->finished = true;
        state->root.Reset();
    }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.Valid() || routine.Done()) return {};
    auto state = std::make_shared<detail::RoutineState>();
    state->owner = &owner;
    state->id = nextId_++;
    state->root = std::move(routine);
    state->root.GetHandle().promise().state = state.get();
    state->leaf = state->root.GetHandle();
    states_.push_back(state);
    Resume(*state);
    return RoutineHandle(state);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto state = handle.Lock();
    if (!state || state->finished) return;
    state->finished = true;
    // A routine that stops itself is freed once it has suspended again.
    if (!state->running) state->root.Reset();
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& state : states_) {
        if (state->owner == &owner && !state->finished) Stop(RoutineHandle(state));
    }
}

void RoutineScheduler::Resume(detail::RoutineState& state) {
    state.running = true;
    state.wait = Routine::WaitKind::None;
    state.predicate = nullptr;
    ++depth_;
    state.leaf.resume();
    --depth_;
    state.running = false;
    if (state.finished) {
        state.root.Reset();
        return;
    }
    if (state.root.Done()) {
        if (auto error = state.root.GetHandle().promise().exception) {
            Orin::Core::OrinLog::LogError("Routine on '" + OwnerName(state) +
                                          "' failed: " + Describe(error));
        }
        Finish(state);
    }
}

void RoutineScheduler::Finish(detail::RoutineState& state) {
    state.finished = true;
    state.root.Reset();
}

bool RoutineScheduler::Due(detail::RoutineState& state) {
    if (state.waitFrame >= Time::frameCount()) return false;
    switch (state.wait) {
        case Routine::WaitKind::NextFrame:
            return true;
        case Routine::WaitKind::Seconds:
            return Time::time() + kTimeTolerance >= state.deadline;
        case Routine::WaitKind::RealSeconds:
            return Time::realtimeSinceStartup() + kTimeTolerance >= state.deadline;
        case Routine::WaitKind::Until:
            try {
                return state.predicate();
            } catch (const std::exception& e) {
                Orin::Core::OrinLog::LogError("Routine on '" + OwnerName(state) +
                                              "' failed: " + e.what());
                Finish(state);
                return false;
            }
        default:
            return false;
    }
}

void RoutineScheduler::ResumeFrameWaits() {
    const std::size_t count = states_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<detail::RoutineState> state = states_[i];
        if (state->finished || state->wait == Routine::WaitKind::EndOfFrame) continue;
        if (Due(*state) && !state->finished) Resume(*state);
    }
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    const std::size_t count = states_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<detail::RoutineState> state = states_[i];
        if (!state->finished && state->wait == Routine::WaitKind::EndOfFrame) Resume(*state);
    }
    Compact();
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(
        states_.begin(), states_.end(), [](const auto& state) { return !state->finished; }));
}

void RoutineScheduler::Compact() {
    if (depth_ != 0) return;
    std::erase_if(states_, [](const auto& state) { return state->finished; });
}
