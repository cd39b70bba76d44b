// The extra-tube control: one empty tube per dealt level, in exchange for a rewarded video.
#pragma once

#include "engine/Component.h"
#include "engine/IPointerClickHandler.h"
#include "framework/CallbackList.h"

class GameObject;
class LevelDrawer;
class LevelSpawner;

class AddTubeButton : public Component, public IPointerClickHandler {
public:
    LevelDrawer* levelDrawer = nullptr;
    LevelSpawner* levelSpawner = nullptr;  // the control turns on again at each of its spawns
    GameObject* normalButtonObject = nullptr;
    GameObject* disabledButtonObject = nullptr;

    // Whether a tap on the control is taken.
    bool Interactable() const { return interactable; }

    void HandleClick();
    void OnRewarded();

    void OnPointerClick(const PointerEventData&) override {
        if (interactable) HandleClick();
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetAvailable(bool available);

    bool interactable = true;
    Orin::Core::Subscription spawned;
};
