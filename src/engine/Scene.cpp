#include "engine/Scene.h"

#include <algorithm>
#include <stdexcept>

#include "engine/CloneMap.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(&engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

GameObject& Scene::Create(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects_.back();
    if (parent) {
        object.parent_ = parent;
        parent->children_.push_back(&object);
    }
    return object;
}

void Scene::Build(const std::function<void(Scene&)>& builder) {
    const std::size_t first = objects_.size();
    ++building_;
    try {
        builder(*this);
    } catch (...) {
        --building_;
        throw;
    }
    --building_;
    if (Building()) return;
    std::vector<GameObject*> created;
    for (std::size_t i = first; i < objects_.size(); ++i) created.push_back(objects_[i].get());
    AwakeObjects(created);
}

void Scene::AwakeObjects(const std::vector<GameObject*>& objects) {
    for (GameObject* object : objects) {
        if (object->IsDestroyPending()) continue;
        std::vector<Component*> own;
        for (auto& component : object->components_) own.push_back(component.get());
        for (Component* component : own) component->Refresh();
    }
}

GameObject& Scene::CopyInto(const GameObject& original, GameObject* parent, CloneMap& map,
                            std::vector<GameObject*>& created) {
    GameObject& copy = Create(original.name(), parent);
    created.push_back(&copy);
    map.Add(&original, &copy);
    copy.activeSelf_ = original.activeSelf_;
    copy.localPosition_ = original.localPosition_;
    copy.localRotation_ = original.localRotation_;
    copy.localScale_ = original.localScale_;
    for (const auto& component : original.components_) {
        std::unique_ptr<Component> clone = component->Clone();
        if (!clone) {
            throw std::logic_error("A component of '" + original.name() + "' cannot be copied");
        }
        map.Add(component.get(), clone.get());
        copy.Attach(std::move(clone));
    }
    for (const GameObject* child : original.children_) CopyInto(*child, &copy, map, created);
    return copy;
}

GameObject& Scene::Instantiate(const GameObject& original, GameObject* parent) {
    CloneMap map;
    std::vector<GameObject*> created;
    ++building_;
    GameObject* root = nullptr;
    try {
        root = &CopyInto(original, parent, map, created);
        for (GameObject* object : created)
            for (auto& component : object->components_)
                Engine::Guard(*component, "OnCloned", [&] { component->OnCloned(map); });
    } catch (...) {
        --building_;
        // Nothing of a failed copy has been awoken; drop it without callbacks.
        if (!created.empty()) engine_->DestroyNow(*created.front());
        throw;
    }
    --building_;
    if (!Building()) AwakeObjects(created);
    return *root;
}

GameObject* Scene::Find(const std::string& name) const {
    for (const auto& object : objects_)
        if (object->name() == name && !object->IsDestroyPending()) return object.get();
    return nullptr;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_)
        if (!object->parent()) roots.push_back(object.get());
    return roots;
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [&](const auto& owned) { return owned.get() == &object; });
    if (it == objects_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    objects_.erase(it);
    return owned;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    objects_.push_back(std::move(object));
}
