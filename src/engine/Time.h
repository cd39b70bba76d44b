// Frame time of the running engine: scaled and real, per frame and since start, and the scale.
#pragma once

#include <cstdint>

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;          // scaled seconds since start
    double unscaledTime = 0;  // real seconds of frames run since start
    double realtimeSinceStartup = 0;
    float timeScale = 1;
    std::uint64_t frameCount = 0;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static double time();
    static double unscaledTime();
    // Real time, including time the application spent in the background.
    static double realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);
    static std::uint64_t frameCount();
};
