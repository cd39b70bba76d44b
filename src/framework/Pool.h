// Reuses copies of a single prototype; keeps no count of members handed out.
#pragma once

#include <stdexcept>
#include <type_traits>
#include <vector>

#include "framework/IPool.h"
#include "framework/IPoolMember.h"

namespace Orin::Core::Architecture::Pool {

// Ownership as in MultiPrototypesPool: plain pointers to members owned elsewhere, so the pool
// must not outlive them. Main thread only.
template <typename T>
class Pool : public IPool<T> {
public:
    Pool() {
        static_assert(std::is_base_of_v<IPoolMember<T>, T>,
                      "pool members implement IPoolMember<T>");
    }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    void PushPrototype(T& newPrototype) override { prototype = &newPrototype; }

    void PushInstance(T& member) override {
        instances.push_back(&member);
        member.SetPool(this);
        member.SetInPool(true);
    }

    T& TakeInstance(bool forceCloning) override {
        if (!instances.empty()) {
            T* instance = instances.back();
            instances.pop_back();
            instance->SetInPool(false);
            return *instance;
        }
        if (!forceCloning) throw std::runtime_error(MembersNotAvailableMessage);
        if (prototype == nullptr) throw std::logic_error("Pool has no prototype to clone");
        return prototype->Clone();
    }

private:
    std::vector<T*> instances;
    T* prototype = nullptr;
};

}  // namespace Orin::Core::Architecture::Pool
