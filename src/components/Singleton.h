// A scene component with one shared instance, found in the scene or created on first access.
#pragma once

#include <mutex>

#include "components/TypeName.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace Orin::Core::Architecture {

// Once any instance has been destroyed (the application is closing) Instance() answers null,
// so late callers do not bring a fresh object back to life.
template <typename T>
class Singleton : public Component {
public:
    static T* Instance() {
        if (applicationIsQuitting) return nullptr;
        std::lock_guard guard(_lock);
        if (!_instance) {
            Engine& engine = Engine::Running();
            const std::vector<T*> found = engine.template LiveComponents<T>();
            if (!found.empty()) {
                // With several in the scene the first one found serves.
                _instance = found.front();
            } else {
                GameObject& object = engine.ActiveScene().Create("(singleton) " + TypeName<T>());
                _instance = &object.template Add<T>();
                object.KeepAcrossLoads();
            }
        }
        return _instance;
    }
    static T* instance() { return Instance(); }
    static bool ApplicationIsQuitting() { return applicationIsQuitting; }

protected:
    void OnDestroy() override {
        applicationIsQuitting = true;
        if (_instance == this) _instance = nullptr;
    }

private:
    static inline T* _instance = nullptr;
    static inline std::mutex _lock;
    static inline bool applicationIsQuitting = false;
};

}  // namespace Orin::Core::Architecture
