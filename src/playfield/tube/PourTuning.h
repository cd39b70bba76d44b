// A snapshot of the tuned pour values, taken afresh at every use so a new remote value takes
// effect at the next frame.
#pragma once

#include "config/RemoteConfigDefaults.h"

struct PourTuning {
    using Defaults = RemoteConfigDefaults;

    // World units per second of every flight.
    int moveSpeed = Defaults::moveSpeed.initial;
    // Degrees per second of tilting and straightening.
    int rotationSpeed = Defaults::rotationSpeed.initial;
    // The pour's tilt angle in degrees.
    int maxRotationSpeed = Defaults::maxRotationSpeed.initial;
    float lifUpFactor = Defaults::lifUpFactor.initial;
    float givingLifUpFactor = Defaults::givingLifUpFactor.initial;
    // Liquid units per second.
    float speedWater = Defaults::speedWater.initial;

    // The current scene's tuning (its playfield context's source); the defaults with no scene.
    static PourTuning Current();
    // The remotely tuned values as they stand now: the source the game's scenes use.
    static PourTuning Remote();
};
