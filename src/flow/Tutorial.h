// Decides which of the two tutorials shows: the first on level 0, the second on level 1 (also
// when level 0 is won and the next game starts).
#pragma once

#include "engine/Component.h"
#include "framework/CallbackList.h"

class GameObject;

class Tutorial : public Component {
public:
    GameObject* level_0_Tutorial = nullptr;
    GameObject* level_1_Tutorial = nullptr;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void HandleBeforeBeat();

    Orin::Core::Subscription beforeBeat;
};
