// Shows the selected theme's background and follows the player's choice.
#pragma once

#include "engine/Component.h"
#include "framework/CallbackList.h"

class QuadRenderer;

class BackgroundDisplayer : public Component {
public:
    QuadRenderer* backgroundImage = nullptr;

    void Show();

protected:
    void Start() override;
    void OnEnable() override { Show(); }
    void OnDestroy() override { themeChanged.Reset(); }

private:
    Orin::Core::Subscription themeChanged;
};
