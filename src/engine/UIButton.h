// A pressable UI control: a press released on its UIElement raises onClick while interactable.
#pragma once

#include "engine/Component.h"
#include "engine/IPointerClickHandler.h"
#include "framework/SceneEvent.h"

class UIButton : public Cloneable<UIButton>, public IPointerClickHandler {
public:
    UIButton() = default;
    // A copy starts with no bindings: whoever copies a template binds the copy's own.
    UIButton(const UIButton& other) : Cloneable(other), interactable(other.interactable) {}

    Orin::Core::SceneEvent onClick;
    bool interactable = true;

    void OnPointerClick(const PointerEventData& event) override;
    // What a press does, for code that drives the button directly.
    void Click();

protected:
    // A control is selectable, so the event system knows it as the selected element.
    void Awake() override;
};
