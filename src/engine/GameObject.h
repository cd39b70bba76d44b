// A scene object: name, active flag, place in the hierarchy, transform and components.
// The transform is local to the parent: position x/y/z, rotation about the view axis in degrees,
// scale. World values compose the parents' (z adds up and is not scaled or rotated).
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Vector3.h"

class Scene;

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
    // Destroyed with its children at the end of the frame.
    void Destroy();
    bool IsDestroyPending() const { return destroyPending_; }
    // Moves this object's whole hierarchy out of the scene, so scene loads leave it alive.
    void KeepAcrossLoads();

    GameObject* parent() const { return parent_; }
    // Keeps the world position when keepWorldPosition is set, otherwise the local values.
    void SetParent(GameObject* parent, bool keepWorldPosition = false);
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject& CreateChild(std::string name);
    GameObject* FindChild(const std::string& name) const;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position) { localPosition_ = position; }
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale) { localScale_ = scale; }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    float rotation() const;
    void SetRotation(float degrees);
    Vector3 lossyScale() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    template <typename T, typename... Args>
    T& Add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <typename T>
    T* Get() const {
        for (const auto& component : components_)
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    // Position, rotation and scale in the world, worked out in one walk down from the root.
    struct WorldTransform {
        Vector3 position;
        float rotation = 0;
        Vector3 scale;
    };
    WorldTransform World() const;

    friend class Scene;
    friend class Engine;

    void Attach(std::unique_ptr<Component> component);
    // Refreshes every component of this object and its descendants, parents first.
    void RefreshHierarchy();

    Scene* scene_;
    std::string name_;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vector3 localPosition_;
    float localRotation_ = 0;
    Vector3 localScale_{1, 1, 1};
};
