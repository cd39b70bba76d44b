// The remotely tuned values of the pour motion, read afresh at every use.
#pragma once

#include <functional>

struct PourTuning {
    int moveSpeed = 40;          // world units per second of every flight
    int rotationSpeed = 200;     // degrees per second of tilting and straightening
    int maxRotationSpeed = 100;  // the pour's tilt angle in degrees
    float lifUpFactor = 0.9f;
    float givingLifUpFactor = 0.8f;
    float speedWater = 5;  // liquid units per second

    // Where the values come from; the remote configuration by default.
    static PourTuning Current();
    // Tests and tools may substitute a source; an empty function restores the default.
    static void SetSource(std::function<PourTuning()> source);
};
