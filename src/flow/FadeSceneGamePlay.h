// Fades the gameplay scene in from an opaque full-screen image and closes the shop shown behind it.
#pragma once

#include "engine/Component.h"

class IColorHolder;
class GameObject;

class FadeSceneGamePlay : public Component {
public:
    static constexpr float HoldSeconds = 0.5f;  // opaque, before the fade starts
    static constexpr float FadeSeconds = 0.5f;

    GameObject* _popupShopp = nullptr;  // the shop popup, open at scene start behind the image
    // The full-screen image on this object; found on the object when the assembly leaves it unset.
    IColorHolder* image = nullptr;

protected:
    void Start() override;

private:
    Routine FadeIn();
};
