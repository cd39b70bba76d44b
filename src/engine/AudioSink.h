// What a backend offers for sound: voices that play a clip at a volume and pitch, once or looped.
#pragma once

#include "engine/AudioClip.h"

struct AudioPlayRequest {
    AudioClipPtr clip;
    float volume = 1;  // already includes the source's mute (0 when muted)
    float pitch = 1;   // playback speed; 2 is an octave up and half as long
    bool loop = false;
};

class AudioSink {
public:
    using Voice = int;

    virtual ~AudioSink() = default;
    // Starts a voice; a negative answer means the sound could not be played (no free channel).
    virtual Voice Play(const AudioPlayRequest& request) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual bool IsPlaying(Voice voice) const = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
};
