// A pooled one-shot sound player: plays a clip and goes back to the general pool when it ends.
#pragma once

#include "components/GeneralPoolMember.h"
#include "engine/AudioClip.h"

class AudioSource;

class AudioSourceRecyclable
    : public Orin::Core::Architecture::Pool::CloneableGeneralPoolMember<AudioSourceRecyclable> {
public:
    AudioSourceRecyclable() = default;
    // A copy finds its own object's source at first use.
    AudioSourceRecyclable(const AudioSourceRecyclable& other) : CloneableGeneralPoolMember(other) {}

    // Shows the object and plays the clip once at this pitch and volume.
    void Play(AudioClipPtr clip, float pitch, float volume);

protected:
    // Once the sound has ended, back to the pool, hidden.
    void Update() override;

private:
    AudioSource& Source();

    AudioSource* audioSource = nullptr;
};
