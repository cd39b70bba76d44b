// The process-wide remotely tuned values that the motion and rating code read directly.
#pragma once

// Each value holds its initial value from program start until the copy sequence of the remote
// configuration client overwrites it. Main thread only.
struct ValueRemoteConfig {
    static inline int levelStartRate = 10;
    static inline int distanceShowRate = 3;
    static inline float speedWater = 5.0f;
    static inline int moveSpeed = 40;
    static inline int rotationSpeed = 200;
    static inline int maxRotationSpeed = 100;
    static inline float lifUpFactor = 0.9f;
    static inline float givingLifUpFactor = 0.8f;

    // Puts every value back to its initial value, as at a fresh launch.
    static void ResetToInitial() {
        levelStartRate = 10;
        distanceShowRate = 3;
        speedWater = 5.0f;
        moveSpeed = 40;
        rotationSpeed = 200;
        maxRotationSpeed = 100;
        lifUpFactor = 0.9f;
        givingLifUpFactor = 0.8f;
    }
};
