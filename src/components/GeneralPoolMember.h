// A scene object that the general pool hands out and takes back.
#pragma once

#include <memory>

#include "components/MultiPrototypesPoolMemberComponent.h"

namespace Orin::Core::Architecture::Pool {

// Subclasses that carry their own data derive from CloneableGeneralPoolMember<Self> below.
class GeneralPoolMember : public MultiPrototypesPoolMemberComponent<GeneralPoolMember> {
public:
    using MultiPrototypesPoolMemberComponent::Clone;

    GeneralPoolMember() = default;
    GeneralPoolMember(const GeneralPoolMember&) = default;

    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<GeneralPoolMember>(*this);
    }

    // The caller must not return a member that already waits in the pool.
    virtual void TryReturnToPool();
    // Safe to call twice: a member already in the pool is left alone.
    void TryReturnToPoolAndDeactivate();
};

// Copies the derived member when its object is copied, and keeps the pool's Clone() callable on
// the derived type (a plain Cloneable<Self, GeneralPoolMember> would hide it).
template <typename Derived>
class CloneableGeneralPoolMember : public GeneralPoolMember {
public:
    using GeneralPoolMember::Clone;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

protected:
    CloneableGeneralPoolMember() = default;
    CloneableGeneralPoolMember(const CloneableGeneralPoolMember&) = default;
};

}  // namespace Orin::Core::Architecture::Pool
