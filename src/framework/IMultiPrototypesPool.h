// A pool of members of several prototypes, each prototype with its own list and live count.
#pragma once

#include "framework/ValueHandle.h"

namespace Orin::Core::Architecture::Pool {

template <typename T>
class IMultiPrototypesPool {
public:
    virtual ~IMultiPrototypesPool() = default;
    virtual void PushPrototype(T& prototype) = 0;
    virtual bool ContainsPrototype(int prototypeId) const = 0;
    virtual T& TakeInstance(int prototypeId, bool forceCloning) = 0;
    virtual void PushInstance(T& member) = 0;
    virtual ValueHandle<int>& GetActiveMembersCountValueHandle(int prototypeId) = 0;
};

}  // namespace Orin::Core::Architecture::Pool
