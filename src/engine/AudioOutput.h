// Finds the sink sounds go to: one a test or program installed, else the running backend when it
// is a sink too, else none (sources then play silently and finish at once).
#pragma once

#include "engine/AudioSink.h"

class AudioOutput {
public:
    static AudioSink* Current();

    // Installs a sink while it lives; the previous one comes back when it goes.
    class Scope {
    public:
        explicit Scope(AudioSink& sink);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        AudioSink* previous_;
    };
};
