#include "playfield/tube/PourTuning.h"

#include "config/ValueRemoteConfig.h"
#include "playfield/PlayfieldContext.h"

PourTuning PourTuning::Current() {
    const PlayfieldContext* context = PlayfieldContext::Instance();
    return context ? context->Tuning() : PourTuning{};
}

PourTuning PourTuning::Remote() {
    return {ValueRemoteConfig::moveSpeed,         ValueRemoteConfig::rotationSpeed,
            ValueRemoteConfig::maxRotationSpeed,  ValueRemoteConfig::lifUpFactor,
            ValueRemoteConfig::givingLifUpFactor, ValueRemoteConfig::speedWater};
}
