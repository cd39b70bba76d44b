// The UI event system's state: the currently selected UI element (none when a press misses the UI).
#pragma once

class GameObject;

class EventSystem {
public:
    // The running engine's event system, or nullptr when no engine runs.
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return selected_; }
    void SetSelectedGameObject(GameObject* selected) { selected_ = selected; }
    // Drops references to an object that is going away.
    void Forget(const GameObject& object) {
        if (selected_ == &object) selected_ = nullptr;
    }

private:
    GameObject* selected_ = nullptr;
};
