// A snapshot of the tuned pour values, taken afresh at every use so a new remote value takes
// effect at the next frame.
#pragma once

struct PourTuning {
    int moveSpeed = 40;          // world units per second of every flight
    int rotationSpeed = 200;     // degrees per second of tilting and straightening
    int maxRotationSpeed = 100;  // the pour's tilt angle in degrees
    float lifUpFactor = 0.9f;
    float givingLifUpFactor = 0.8f;
    float speedWater = 5;  // liquid units per second

    // The current scene's tuning (its playfield context's source); the defaults with no scene.
    static PourTuning Current();
    // The remotely tuned values as they stand now: the source the game's scenes use.
    static PourTuning Remote();
};
