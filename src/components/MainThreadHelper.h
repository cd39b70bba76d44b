// Runs callbacks posted from other threads on the main thread, once per frame in the late step.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>

#include "engine/Component.h"
#include "framework/MainThreadQueue.h"
#include "framework/RunContext.h"

namespace Orin::Core::Architecture::Helper {

class MainThreadHelper;
// The run's helper; other threads read it, so it is atomic.
struct MainThreadHelperRun {
    std::atomic<MainThreadHelper*> instance{nullptr};
};

class MainThreadHelper : public Component {
public:
    // Main thread: creates the helper on a kept-across-loads object when none exists.
    static MainThreadHelper& Instance();
    // Any thread; the instance must exist (other threads cannot create scene objects).
    static MainThreadHelper* Existing() { return instance->load(); }

    // Any thread. An empty callback is ignored.
    void DispatchToMainThread(std::function<void()> callback) {
        callbacks.DispatchToMainThread(std::move(callback));
    }
    std::size_t PendingCount() const { return callbacks.PendingCount(); }

protected:
    void Awake() override;
    void LateUpdate() override { callbacks.RunPending(); }
    void OnDestroy() override;

private:
    static constexpr RunValue<&MainThreadHelperRun::instance> instance{};
    MainThreadQueue callbacks;
};

}  // namespace Orin::Core::Architecture::Helper
