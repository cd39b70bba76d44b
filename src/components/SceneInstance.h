// The one live instance of a scene service (a manager a scene holds once), for the components
// that reach it by type instead of through a root above their layer.
#pragma once

// Set when the service is made, cleared when it goes; a newer one replaces an older one.
template <typename T>
class SceneInstance {
public:
    static T* Instance() { return instance_; }

protected:
    SceneInstance() { instance_ = static_cast<T*>(this); }
    SceneInstance(const SceneInstance&) = delete;
    SceneInstance& operator=(const SceneInstance&) = delete;
    ~SceneInstance() {
        if (instance_ == static_cast<T*>(this)) instance_ = nullptr;
    }

private:
    static inline T* instance_ = nullptr;
};
