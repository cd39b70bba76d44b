// The one live instance of a scene service (a manager a scene holds once), for the components
// that reach it by type instead of through a root above their layer.
#pragma once

#include "framework/RunContext.h"

template <typename T>
class SceneInstance;

// The run's live service of each type, in the run context.
template <typename T>
struct SceneInstanceRun {
    SceneInstance<T>* instance = nullptr;
};

// Set when the service is made, cleared when it goes; a newer one replaces an older one.
template <typename T>
class SceneInstance {
public:
    // Cast on the way out, not when stored: while this base is being made the service is not yet
    // a T, and casting to it then is undefined.
    static T* Instance() {
        SceneInstance* live = instance_;
        return static_cast<T*>(live);
    }

protected:
    SceneInstance() { instance_ = this; }
    SceneInstance(const SceneInstance&) = delete;
    SceneInstance& operator=(const SceneInstance&) = delete;
    ~SceneInstance() {
        if (instance_ == this) instance_ = nullptr;
    }

private:
    static constexpr Orin::Core::RunValue<&SceneInstanceRun<T>::instance> instance_{};
};
