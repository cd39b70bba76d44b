// A member of a pool that keeps several prototypes apart by id.
#pragma once

#include "framework/ICloneable.h"
#include "framework/IPoolMemberBase.h"

namespace Orin::Core::Architecture::Pool {

template <typename T>
class IMultiPrototypesPool;

// Clone() must give the copy this member's PrototypeId, so clones of clones still return to
// the first prototype's list.
template <typename T>
class IMultiPrototypesPoolMember : public IPoolMemberBase, public ICloneable<T> {
public:
    virtual IMultiPrototypesPool<T>* Pool() const = 0;
    virtual void SetPool(IMultiPrototypesPool<T>* pool) = 0;
    virtual int PrototypeId() const = 0;
    virtual void SetPrototypeId(int prototypeId) = 0;
};

}  // namespace Orin::Core::Architecture::Pool
