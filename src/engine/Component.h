// Base of every behaviour on a scene object. The engine calls, per component:
//   Awake (first activation), OnEnable / OnDisable (becoming live / not live), Start (before its
//   first Update), Update, OnAfterUpdate (after every Update and frame routine), LateUpdate,
//   OnDraw (append to the draw list), OnEndOfFrame, OnDestroy, and the application notices
//   OnApplicationFocus / OnApplicationPause / OnApplicationQuit.
// Routines started on a component stop when it is disabled, deactivated or destroyed.
// A component that can be copied from a template derives from Cloneable<Self>.
#pragma once

#include <memory>
#include <string>

#include "engine/Routine.h"

class GameObject;
class DrawList;
class CloneMap;
class Engine;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Awake has run, the component is enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // A copy for a copied template; nullptr means this kind of component cannot be copied.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

protected:
    // Copies only what a template copy keeps of the base: the enabled flag.
    Component(const Component& other) : enabled_(other.enabled_) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnAfterUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDraw(DrawList&) {}
    virtual void OnEndOfFrame() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}
    // A press on this object's 2D collider (the front-most one under the pointer).
    virtual void OnMouseDown() {}
    // After a template copy is complete: point references at the copy's own parts.
    virtual void OnCloned(const CloneMap&) {}

private:
    friend class Engine;
    friend class GameObject;
    friend class InputRouter;
    friend class Scene;

    // Brings Awake / OnEnable / OnDisable in line with the object's state.
    void Refresh();

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    std::size_t registryIndex_ = 0;
};

// Copies a component with its copy constructor when a template is copied.
template <typename Derived, typename Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

protected:
    Cloneable() = default;
    Cloneable(const Cloneable&) = default;
};
