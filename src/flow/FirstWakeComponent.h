// A component that wants an early wake-up from the first-wake service, before ordinary Awake code.
#pragma once

#include "components/IFirstWakeComponent.h"
#include "engine/Component.h"

class FirstWakeComponent : public Component, public Orin::Core::Architecture::IFirstWakeComponent {
public:
    bool Awoke() const override { return awoke; }
    void SetAwoke(bool value) override { awoke = value; }

private:
    bool awoke = false;
};
