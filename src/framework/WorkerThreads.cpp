#include "framework/WorkerThreads.h"

#include <atomic>

namespace Orin::Core::WorkerThreads {
namespace {
std::atomic<bool> available{true};
}  // namespace

void SetAvailable(bool on) {
    available.store(on);
}
bool Available() {
    return available.load();
}

}  // namespace Orin::Core::WorkerThreads
