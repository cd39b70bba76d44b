// The seasonal offer's icon on the play screen: an endless scale shake that draws the eye, and a
// tap that opens the popup. Hidden for good once all four combos are granted.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Vector3.h"

class GameObject;
class PlayerPrefs;

class IconBtnHalloween : public Component {
public:
    GameObject* _iconBtn = nullptr;  // the shaken picture; none: the icon's own object
    PlayerPrefs* prefs = nullptr;
    // Opens the popup (set by the assembly).
    std::function<void()> openPopup;

    void OnClickButton();
    // Hides the icon and stops its shake once every combo is granted; true when it did.
    bool CheckAllGranted();
    bool Shaking() const { return shaking; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    GameObject& Target() { return _iconBtn ? *_iconBtn : gameObject(); }
    void StartShake();
    void StopShake();
    bool started = false;
    bool shaking = false;
    Vector3 restScale{1, 1, 1};
};
