// A particle effect as colour views see it: something that emits in a start colour.
#pragma once

#include "engine/Color.h"

class IParticleEmitter {
public:
    virtual ~IParticleEmitter() = default;
    virtual void SetStartColor(Color color) = 0;
};
