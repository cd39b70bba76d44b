// The process-wide remotely tuned values that the motion and rating code read directly.
#pragma once

#include "config/RemoteConfigDefaults.h"

// Each value holds its initial value from program start until the copy sequence of the remote
// configuration client overwrites it. Main thread only.
struct ValueRemoteConfig {
    using Defaults = RemoteConfigDefaults;

    static inline int levelStartRate = Defaults::levelStartRate.initial;
    static inline int distanceShowRate = Defaults::distanceShowRate.initial;
    static inline float speedWater = Defaults::speedWater.initial;
    static inline int moveSpeed = Defaults::moveSpeed.initial;
    static inline int rotationSpeed = Defaults::rotationSpeed.initial;
    static inline int maxRotationSpeed = Defaults::maxRotationSpeed.initial;
    static inline float lifUpFactor = Defaults::lifUpFactor.initial;
    static inline float givingLifUpFactor = Defaults::givingLifUpFactor.initial;

    // Puts every value back to its initial value, as at a fresh launch.
    static void ResetToInitial() {
        levelStartRate = Defaults::levelStartRate.initial;
        distanceShowRate = Defaults::distanceShowRate.initial;
        speedWater = Defaults::speedWater.initial;
        moveSpeed = Defaults::moveSpeed.initial;
        rotationSpeed = Defaults::rotationSpeed.initial;
        maxRotationSpeed = Defaults::maxRotationSpeed.initial;
        lifUpFactor = Defaults::lifUpFactor.initial;
        givingLifUpFactor = Defaults::givingLifUpFactor.initial;
    }
};
