// A pressable UI control: a press released on its UIElement raises onClick while interactable.
#pragma once

#include "engine/Component.h"
#include "engine/IPointerClickHandler.h"
#include "framework/SceneEvent.h"

class UIButton : public Component, public IPointerClickHandler {
public:
    Orin::Core::SceneEvent onClick;
    bool interactable = true;

    void OnPointerClick(const PointerEventData& event) override;
    // What a press does, for code that drives the button directly.
    void Click();

protected:
    // A control is selectable, so the event system knows it as the selected element.
    void Awake() override;
};
