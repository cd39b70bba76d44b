// An on/off UI control: a press flips it and announces the new state to onValueChanged.
#pragma once

#include "engine/Component.h"
#include "engine/IPointerClickHandler.h"
#include "framework/CallbackList.h"

class UIToggle : public Cloneable<UIToggle>, public IPointerClickHandler {
public:
    UIToggle() = default;
    // A copy keeps the state, not the listeners.
    UIToggle(const UIToggle& other)
        : Cloneable(other), interactable(other.interactable), isOn_(other.isOn_) {}

    // Called with the new state, only when the state changes.
    Orin::Core::CallbackList<bool> onValueChanged;
    bool interactable = true;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    // For showing a stored state: no one is told.
    void SetIsOnWithoutNotify(bool value) { isOn_ = value; }

    void OnPointerClick(const PointerEventData& event) override;

protected:
    void Awake() override;

private:
    bool isOn_ = true;
};
