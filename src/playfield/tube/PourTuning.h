// A snapshot of the tuned pour values, taken afresh at every use so a new remote value takes
// effect at the next frame.
#pragma once

#include "ads/ValueRemoteConfig.h"

struct PourTuning {
    using Initial = ValueRemoteConfig::Initial;
    int moveSpeed = Initial::moveSpeed;          // world units per second of every flight
    int rotationSpeed = Initial::rotationSpeed;  // degrees per second of tilting back and forth
    int maxRotationSpeed = Initial::maxRotationSpeed;  // the pour's tilt angle in degrees
    float lifUpFactor = Initial::lifUpFactor;
    float givingLifUpFactor = Initial::givingLifUpFactor;
    float speedWater = Initial::speedWater;  // liquid units per second

    // The current scene's tuning (its playfield context's source); the defaults with no scene.
    static PourTuning Current();
    // The remotely tuned values as they stand now: the source the game's scenes use.
    static PourTuning Remote();
};
