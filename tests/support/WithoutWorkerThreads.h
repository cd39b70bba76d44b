// For one test, the game's off-frame work runs as it does in a build without threads (at once,
// on the calling thread); the default comes back when the test ends.
#pragma once

#include "framework/WorkerThreads.h"

namespace testsupport {

struct WithoutWorkerThreads {
    WithoutWorkerThreads() { Orin::Core::WorkerThreads::SetAvailable(false); }
    ~WithoutWorkerThreads() { Orin::Core::WorkerThreads::SetAvailable(true); }
    WithoutWorkerThreads(const WithoutWorkerThreads&) = delete;
    WithoutWorkerThreads& operator=(const WithoutWorkerThreads&) = delete;
};

}  // namespace testsupport
