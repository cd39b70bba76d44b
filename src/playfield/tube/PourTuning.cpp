#include "playfield/tube/PourTuning.h"

#include "ads/ValueRemoteConfig.h"

PourTuning PourTuning::Current() {
    return {ValueRemoteConfig::moveSpeed,         ValueRemoteConfig::rotationSpeed,
            ValueRemoteConfig::maxRotationSpeed,  ValueRemoteConfig::lifUpFactor,
            ValueRemoteConfig::givingLifUpFactor, ValueRemoteConfig::speedWater};
}
