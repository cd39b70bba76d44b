// Routes pointer presses: UI elements first (front-most sorting order), else the front-most 2D
// collider. A press on the UI selects a selectable element; a press elsewhere clears the selection.
#pragma once

#include "engine/PlatformEvent.h"
#include "engine/PointerEventData.h"

class Engine;
class GameObject;
class UIElement;
class Collider2D;

class InputRouter {
public:
    explicit InputRouter(Engine& engine) : engine_(engine) {}
    void Dispatch(const PlatformEvent& event);
    // Forgets an object that is going away.
    void Forget(const GameObject& object);
    // The UI element a press at this pixel would land on; none when it would reach the world.
    UIElement* HitUI(Vector2 screen) const;

private:
    Collider2D* HitCollider(Vector2 world) const;
    void PointerDown(const PointerEventData& data);
    void PointerUp(const PointerEventData& data);

    Engine& engine_;
    GameObject* pressedUI_ = nullptr;
};
