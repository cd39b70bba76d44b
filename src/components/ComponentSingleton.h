// A scene component that registers a shared instance when the first-wake service wakes it.
#pragma once

#include "components/IFirstWakeComponent.h"
#include "components/TypeName.h"
#include "engine/Component.h"
#include "framework/OrinLog.h"

namespace Orin::Core::Architecture {

// A later registration replaces an earlier one (with a warning); destroying the registering
// component clears the instance.
template <typename T>
class ComponentSingleton : public Component, public IFirstWakeComponent {
public:
    static T* Instance() { return instance; }
    static bool Instantiated() { return instantiated; }
    static ComponentSingleton* CurrentInstance() { return currentInstance; }

    bool Awoke() const override { return awoke; }
    void SetAwoke(bool value) override { awoke = value; }
    virtual T& GetInstance() = 0;

    void FirstAwake() override {
        if (instance) {
            OrinLog::LogWarning("A second " + TypeName<T>() +
                                " is created while the current one is alive");
        }
        instance = &GetInstance();
        instantiated = true;
        currentInstance = this;
    }

protected:
    void OnDestroy() override {
        if (currentInstance != this) return;
        instance = nullptr;
        currentInstance = nullptr;
    }

private:
    static inline T* instance = nullptr;
    static inline ComponentSingleton* currentInstance = nullptr;
    static inline bool instantiated = false;
    bool awoke = false;
};

}  // namespace Orin::Core::Architecture
