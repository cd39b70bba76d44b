#include "engine/InputRouter.h"

#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/IPointerClickHandler.h"
#include "engine/IPointerDownHandler.h"
#include "engine/IPointerUpHandler.h"
#include "engine/UIElement.h"

namespace {
// The handler on the object or, failing that, on the nearest ancestor that has one.
template <typename Handler>
std::vector<std::pair<Component*, Handler*>> HandlersFor(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent()) {
        std::vector<std::pair<Component*, Handler*>> found;
        for (const auto& component : o->Components())
            if (auto* handler = dynamic_cast<Handler*>(component.get()))
                if (component->isActiveAndEnabled()) found.emplace_back(component.get(), handler);
        if (!found.empty()) return found;
    }
    return {};
}
}  // namespace

void InputRouter::Dispatch(const PlatformEvent& event) {
    const int width = engine_.Platform().ScreenWidth();
    const int height = engine_.Platform().ScreenHeight();
    PointerEventData data;
    if (event.space == PlatformEvent::Space::Screen) {
        data.screenPosition = event.position;
        data.worldPosition = engine_.Camera().ScreenToWorld(event.position, width, height);
    } else {
        data.worldPosition = event.position;
        data.screenPosition = engine_.Camera().WorldToScreen(event.position, width, height);
    }
    if (event.kind == PlatformEvent::Kind::PointerDown) {
        PointerDown(data);
    } else {
        PointerUp(data);
    }
}

void InputRouter::Forget(const GameObject& object) {
    if (pressedUI_ == &object) pressedUI_ = nullptr;
}

UIElement* InputRouter::HitUI(Vector2 screen) const {
    UIElement* best = nullptr;
    // Later elements draw over earlier ones of the same order.
    for (UIElement* element : engine_.LiveComponents<UIElement>()) {
        if (!element->raycastTarget || !element->Contains(screen)) continue;
        if (!best || element->sortingOrder >= best->sortingOrder) best = element;
    }
    return best;
}

Collider2D* InputRouter::HitCollider(Vector2 world) const {
    Collider2D* best = nullptr;
    for (Collider2D* collider : engine_.LiveComponents<Collider2D>()) {
        if (!collider->OverlapPoint(world)) continue;
        if (!best || collider->sortingOrder > best->sortingOrder ||
            (collider->sortingOrder == best->sortingOrder &&
             collider->gameObject().position().z < best->gameObject().position().z)) {
            best = collider;
        }
    }
    return best;
}

void InputRouter::PointerDown(const PointerEventData& event) {
    pressedUI_ = nullptr;
    if (UIElement* element = HitUI(event.screenPosition)) {
        GameObject& object = element->gameObject();
        pressedUI_ = &object;
        engine_.Events().SetSelectedGameObject(element->selectable ? &object : nullptr);
        PointerEventData data = event;
        data.target = &object;
        for (auto [component, handler] : HandlersFor<IPointerDownHandler>(&object)) {
            // Copied: clang before 16 cannot capture a structured binding.
            auto* target = handler;
            Engine::Guard(*component, "OnPointerDown", [&] { target->OnPointerDown(data); });
        }
        return;
    }
    engine_.Events().SetSelectedGameObject(nullptr);
    if (Collider2D* collider = HitCollider(event.worldPosition)) {
        GameObject& object = collider->gameObject();
        std::vector<Component*> own;
        for (const auto& component : object.Components())
            if (component->isActiveAndEnabled()) own.push_back(component.get());
        for (Component* component : own) {
            Engine::Guard(*component, "OnMouseDown", [component] { component->OnMouseDown(); });
        }
    }
}

void InputRouter::PointerUp(const PointerEventData& event) {
    GameObject* pressed = pressedUI_;
    pressedUI_ = nullptr;
    if (!pressed) return;
    PointerEventData up = event;
    up.target = pressed;
    for (auto [component, handler] : HandlersFor<IPointerUpHandler>(pressed)) {
        auto* target = handler;  // clang before 16 cannot capture a structured binding
        Engine::Guard(*component, "OnPointerUp", [&] { target->OnPointerUp(up); });
    }
    UIElement* element = HitUI(event.screenPosition);
    if (!element || &element->gameObject() != pressed) return;
    PointerEventData data = event;
    data.target = pressed;
    for (auto [component, handler] : HandlersFor<IPointerClickHandler>(pressed)) {
        auto* target = handler;  // clang before 16 cannot capture a structured binding
        Engine::Guard(*component, "OnPointerClick", [&] { target->OnPointerClick(data); });
    }
}
