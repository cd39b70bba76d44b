#include "engine/UIButton.h"

#include "engine/GameObject.h"
#include "engine/UIElement.h"

void UIButton::Awake() {
    if (auto* element = gameObject().Get<UIElement>()) element->selectable = true;
}

void UIButton::OnPointerClick(const PointerEventData&) {
    Click();
}

void UIButton::Click() {
    if (interactable && isActiveAndEnabled()) onClick.Invoke();
}
