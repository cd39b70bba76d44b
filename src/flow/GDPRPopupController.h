// Drives the consent screen: it comes up before play on a first launch and is skipped once the
// question has been answered. The main scene is already built behind it, so "loading" it means
// taking the screen away and letting play start.
#pragma once

#include "engine/Component.h"
#include "framework/CallbackList.h"

class GameObject;

class GDPRPopupController : public Component {
public:
    // The screen's panel (set by the assembly); it is hidden to go on to the main scene.
    GameObject* screen = nullptr;
    // Each time the screen goes and play can start (also when it was skipped at once).
    Orin::Core::CallbackList<> OnMainSceneLoaded;

    void SetConsent(bool isConsent);
    void LoadMainScene();
    // The screen again for a player who wants to change the answer.
    void OpenForChange();
    bool Shown() const;

protected:
    void Awake() override;
};
