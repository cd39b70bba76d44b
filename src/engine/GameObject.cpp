#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/Scene.h"

namespace {
Vector2 Rotate(Vector2 v, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshHierarchy();
}

void GameObject::RefreshHierarchy() {
    // Copies guard against components that add or reparent objects from their callbacks.
    std::vector<Component*> own;
    for (auto& component : components_) own.push_back(component.get());
    for (Component* component : own) component->Refresh();
    const std::vector<GameObject*> kids = children_;
    for (GameObject* child : kids) child->RefreshHierarchy();
}

void GameObject::Destroy() {
    scene_->engine().Destroy(*this);
}

void GameObject::KeepAcrossLoads() {
    GameObject* root = this;
    while (root->parent_) root = root->parent_;
    scene_->engine().KeepAcrossLoads(*root);
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
    if (parent == parent_ || parent == this) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    const Vector3 world = position();
    const float worldRotation = rotation();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPosition) {
        SetPosition(world);
        SetRotation(worldRotation);
    }
    RefreshHierarchy();
}

GameObject& GameObject::CreateChild(std::string name) {
    return scene_->Create(std::move(name), this);
}

GameObject* GameObject::FindChild(const std::string& name) const {
    for (GameObject* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

Vector3 GameObject::TransformPoint(Vector3 local) const {
    const Vector3 scale = lossyScale();
    const Vector2 turned = Rotate({local.x * scale.x, local.y * scale.y}, rotation());
    const Vector3 origin = position();
    return {origin.x + turned.x, origin.y + turned.y, origin.z + local.z};
}

Vector3 GameObject::InverseTransformPoint(Vector3 world) const {
    const Vector3 origin = position();
    const Vector3 scale = lossyScale();
    const Vector2 turned = Rotate({world.x - origin.x, world.y - origin.y}, -rotation());
    return {scale.x != 0 ? turned.x / scale.x : 0, scale.y != 0 ? turned.y / scale.y : 0,
            world.z - origin.z};
}

Vector3 GameObject::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void GameObject::SetPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

float GameObject::rotation() const {
    return parent_ ? parent_->rotation() + localRotation_ : localRotation_;
}

void GameObject::SetRotation(float degrees) {
    localRotation_ = parent_ ? degrees - parent_->rotation() : degrees;
}

Vector3 GameObject::lossyScale() const {
    if (!parent_) return localScale_;
    const Vector3 p = parent_->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.gameObject_ = this;
    components_.push_back(std::move(component));
    scene_->engine().Register(ref);
    ref.Refresh();
}
