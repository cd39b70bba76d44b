// The process-wide remotely tuned values that the motion and rating code read directly.
#pragma once

// Each value holds its initial value from program start until the copy sequence of the remote
// configuration client overwrites it. Main thread only.
struct ValueRemoteConfig {
    // What a reader sees before the service has answered; written here only.
    struct Initial {
        static constexpr int levelStartRate = 10;
        static constexpr int distanceShowRate = 3;
        static constexpr float speedWater = 5.0f;
        static constexpr int moveSpeed = 40;
        static constexpr int rotationSpeed = 200;
        static constexpr int maxRotationSpeed = 100;
        static constexpr float lifUpFactor = 0.9f;
        static constexpr float givingLifUpFactor = 0.8f;
    };

    static inline int levelStartRate = Initial::levelStartRate;
    static inline int distanceShowRate = Initial::distanceShowRate;
    static inline float speedWater = Initial::speedWater;
    static inline int moveSpeed = Initial::moveSpeed;
    static inline int rotationSpeed = Initial::rotationSpeed;
    static inline int maxRotationSpeed = Initial::maxRotationSpeed;
    static inline float lifUpFactor = Initial::lifUpFactor;
    static inline float givingLifUpFactor = Initial::givingLifUpFactor;

    // Puts every value back to its initial value, as at a fresh launch.
    static void ResetToInitial() {
        levelStartRate = Initial::levelStartRate;
        distanceShowRate = Initial::distanceShowRate;
        speedWater = Initial::speedWater;
        moveSpeed = Initial::moveSpeed;
        rotationSpeed = Initial::rotationSpeed;
        maxRotationSpeed = Initial::maxRotationSpeed;
        lifUpFactor = Initial::lifUpFactor;
        givingLifUpFactor = Initial::givingLifUpFactor;
    }
};
