#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/Scene.h"

namespace {
Vector2 Rotate(Vector2 v, float degrees) {
    // Most objects are not turned: no sine and cosine for them (the same numbers either way).
    if (degrees == 0) return v;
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

GameObject::WorldTransform GameObject::World() const {
    if (!parent_) return {localPosition_, localRotation_, localScale_};
    const WorldTransform p = parent_->World();
    const Vector2 turned =
        Rotate({localPosition_.x * p.scale.x, localPosition_.y * p.scale.y}, p.rotation);
    return {{p.position.x + turned.x, p.position.y + turned.y, p.position.z + localPosition_.z},
            p.rotation + localRotation_,
            {p.scale.x * localScale_.x, p.scale.y * localScale_.y, p.scale.z * localScale_.z}};
}

Vector3 GameObject::TransformPoint(Vector3 local) const {
    const WorldTransform w = World();
    const Vector2 turned = Rotate({local.x * w.scale.x, local.y * w.scale.y}, w.rotation);
    return {w.position.x + turned.x, w.position.y + turned.y, w.position.z + local.z};
}

Vector3 GameObject::InverseTransformPoint(Vector3 world) const {
    const WorldTransform w = World();
    const Vector3 origin = w.position;
    const Vector3 scale = w.scale;
    const Vector2 turned = Rotate({world.x - origin.x, world.y - origin.y}, -w.rotation);
    return {scale.x != 0 ? turned.x / scale.x : 0, scale.y != 0 ? turned.y / scale.y : 0,
            world.z - origin.z};
}

Vector3 GameObject::position() const {
    return World().position;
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
