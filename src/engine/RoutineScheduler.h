// Steps the started routines at their points of the frame, in the order they were started.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Routine.h"

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine's first step at once; an invalid routine gives an empty handle.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component& owner);

    // After Update: frame, timed, real-time and condition waits that are due.
    void ResumeFrameWaits();
    // After drawing: end-of-frame waits.
    void ResumeEndOfFrame();

    std::size_t RunningCount() const;

private:
    void Resume(detail::RoutineState& state);
    void Finish(detail::RoutineState& state);
    bool Due(detail::RoutineState& state);
    void Compact();

    std::vector<std::shared_ptr<detail::RoutineState>> states_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;  // compaction waits until no resume is in progress
};
