#include "engine/UIToggle.h"

#include "engine/GameObject.h"
#include "engine/UIElement.h"

void UIToggle::Awake() {
    if (auto* element = gameObject().Get<UIElement>()) element->selectable = true;
}

void UIToggle::SetIsOn(bool value) {
    if (isOn_ == value) return;
    isOn_ = value;
    onValueChanged.Invoke(isOn_);
}

void UIToggle::OnPointerClick(const PointerEventData&) {
    if (interactable && isActiveAndEnabled()) SetIsOn(!isOn_);
}
