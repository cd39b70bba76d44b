// Base of pooled scene objects: knows its pool, its prototype id and whether it waits in the pool.
#pragma once

#include <atomic>
#include <cstddef>
#include <stdexcept>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "framework/IMultiPrototypesPool.h"
#include "framework/IMultiPrototypesPoolMember.h"

namespace Orin::Core::Architecture::Pool {

namespace detail {
// Every member component gets its own id, so a prototype placed in a scene is its own id.
inline int NextInstanceId() {
    static std::atomic<int> next{1};
    return next.fetch_add(1);
}
}  // namespace detail

// T is the concrete member type the pool hands out; it must be a component on the copied object.
template <typename T>
class MultiPrototypesPoolMemberComponent : public Component, public IMultiPrototypesPoolMember<T> {
public:
    // Component::Clone copies the component for a template copy; Clone() below copies the object.
    using Component::Clone;

    IMultiPrototypesPool<T>* Pool() const override { return pool; }
    void SetPool(IMultiPrototypesPool<T>* newPool) override { pool = newPool; }
    int PrototypeId() const override { return prototypeIdOverridden ? prototypeId : instanceId; }
    void SetPrototypeId(int id) override {
        prototypeId = id;
        prototypeIdOverridden = true;
    }
    bool InPool() const override { return inPool; }
    void SetInPool(bool value) override { inPool = value; }
    int GetInstanceID() const { return instanceId; }

    // Copies the whole object; the copy carries this member's prototype id, so clones of clones
    // still belong to the first prototype's list. The copy is owned by this object's scene.
    T& Clone() override {
        GameObject& original = gameObject();
        const auto& own = original.Components();
        std::size_t index = 0;
        while (index < own.size() && own[index].get() != this) ++index;
        GameObject& copyObject = original.scene().Instantiate(original);
        auto* copy = dynamic_cast<T*>(copyObject.Components().at(index).get());
        if (!copy)
            throw std::logic_error("the copy of '" + original.name() + "' is not a pool member");
        copy->SetPrototypeId(PrototypeId());
        static_cast<MultiPrototypesPoolMemberComponent&>(*copy).OnClone();
        return *copy;
    }

protected:
    MultiPrototypesPoolMemberComponent() : instanceId(detail::NextInstanceId()) {}
    // A copy is a new component with its own instance id.
    MultiPrototypesPoolMemberComponent(const MultiPrototypesPoolMemberComponent& other)
        : Component(other),
          inPool(other.inPool),
          pool(other.pool),
          prototypeId(other.prototypeId),
          prototypeIdOverridden(other.prototypeIdOverridden),
          instanceId(detail::NextInstanceId()) {}

    // Called on a fresh copy made by Clone(), for subclasses to reset their state.
    virtual void OnClone() {}

private:
    bool inPool = false;
    IMultiPrototypesPool<T>* pool = nullptr;
    int prototypeId = 0;
    bool prototypeIdOverridden = false;
    int instanceId;
};

}  // namespace Orin::Core::Architecture::Pool
