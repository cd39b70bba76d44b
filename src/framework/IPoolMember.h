// A member of a single-prototype pool.
#pragma once

#include "framework/ICloneable.h"
#include "framework/IPool.h"
#include "framework/IPoolMemberBase.h"

namespace Orin::Core::Architecture::Pool {

template <typename T>
class IPoolMember : public IPoolMemberBase, public ICloneable<T> {
public:
    virtual IPool<T>* Pool() const = 0;
    virtual void SetPool(IPool<T>* pool) = 0;
};

}  // namespace Orin::Core::Architecture::Pool
