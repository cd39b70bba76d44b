// A pool of copies of one prototype.
#pragma once

namespace Orin::Core::Architecture::Pool {

template <typename T>
class IPool {
public:
    virtual ~IPool() = default;
    virtual void PushPrototype(T& prototype) = 0;
    virtual void PushInstance(T& member) = 0;
    virtual T& TakeInstance(bool forceCloning) = 0;
};

}  // namespace Orin::Core::Architecture::Pool
