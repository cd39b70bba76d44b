// The frame clock a backend supplies: real time since start and the real length of each frame.
#pragma once

class IClock {
public:
    virtual ~IClock() = default;
    // Called once at the start of every frame; answers the frame's real (unscaled) duration.
    virtual float BeginFrame() = 0;
    // Real seconds since the program started, including time spent in the background.
    virtual double RealtimeSinceStartup() const = 0;
};
