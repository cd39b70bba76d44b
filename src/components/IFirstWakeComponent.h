// The early wake-up a first-wake service gives scene components before their ordinary creation
// code.
#pragma once

namespace Orin::Core::Architecture {

class IFirstWakeComponent {
public:
    virtual ~IFirstWakeComponent() = default;
    virtual bool Awoke() const = 0;
    virtual void SetAwoke(bool awoke) = 0;
    virtual void FirstAwake() = 0;
};

}  // namespace Orin::Core::Architecture
