// Steps the first tutorial: stage 1 until the first tube rises, stage 2 until the first pour,
// then the tutorial goes for good.
#pragma once

#include "engine/Component.h"
#include "framework/CallbackList.h"

class GameObject;

class TutorialLevel0 : public Component {
public:
    GameObject* stage1 = nullptr;
    GameObject* stage2 = nullptr;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Orin::Core::Subscription becomeActive;
    Orin::Core::Subscription giving;
};
