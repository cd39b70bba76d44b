// Gives every first-wake component of its scene its FirstAwake call, once, when the service wakes.
#pragma once

#include "engine/Component.h"

// The scene assembly creates this object before everything that relies on the early call.
class FirstAwakeService : public Component {
protected:
    void Awake() override;
};
