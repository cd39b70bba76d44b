// The one live instance of a scene service (a manager a scene holds once), for the components
// that reach it by type instead of through a root above their layer.
#pragma once

// Set when the service is made, cleared when it goes; a newer one replaces an older one.
template <typename T>
class SceneInstance {
public:
    // Cast on the way out: while the base is being made the object is not yet a T.
    static T* Instance() { return static_cast<T*>(instance_); }

protected:
    SceneInstance() { instance_ = this; }
    SceneInstance(const SceneInstance&) = delete;
    SceneInstance& operator=(const SceneInstance&) = delete;
    ~SceneInstance() {
        if (instance_ == this) instance_ = nullptr;
    }

private:
    static inline SceneInstance* instance_ = nullptr;
};
