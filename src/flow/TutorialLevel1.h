// Keeps the second tutorial up until level 1 is won; restarts and play leave it shown.
#pragma once

#include "engine/Component.h"
#include "framework/CallbackList.h"

class TutorialLevel1 : public Component {
protected:
    void Start() override;
    void OnDestroy() override;

private:
    Orin::Core::Subscription stateChanged;
};
