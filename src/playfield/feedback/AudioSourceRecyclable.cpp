#include "playfield/feedback/AudioSourceRecyclable.h"

#include <stdexcept>
#include <utility>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"

AudioSource& AudioSourceRecyclable::Source() {
    if (!audioSource) audioSource = gameObject().Get<AudioSource>();
    if (!audioSource)
        throw std::logic_error("AudioSourceRecyclable on '" + gameObject().name() +
                               "' has no audio source beside it");
    return *audioSource;
}

void AudioSourceRecyclable::Play(AudioClipPtr clip, float pitch, float volume) {
    gameObject().SetActive(true);
    AudioSource& source = Source();
    source.SetClip(std::move(clip));
    source.SetPitch(pitch);
    source.SetVolume(volume);
    source.Play();
}

void AudioSourceRecyclable::Update() {
    if (!Source().isPlaying()) TryReturnToPoolAndDeactivate();
}
