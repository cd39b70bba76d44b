// A sound player on a scene object: one clip at a time (optionally looped) plus one-shot sounds
// over it; mute keeps the voices running silently, so a muted loop is still "playing".
#pragma once

#include <utility>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSink.h"
#include "engine/Component.h"

class AudioSource : public Cloneable<AudioSource> {
public:
    AudioSource() = default;
    // A copy keeps the settings, not the voices.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const AudioClipPtr& clip() const { return clip_; }
    void SetClip(AudioClipPtr clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    void SetVolume(float volume);
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    float pitch() const { return pitch_; }
    void SetPitch(float pitch) { pitch_ = pitch; }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    // Starts the clip from its beginning; a clip already playing restarts. No clip: nothing.
    void Play();
    // Plays a clip once at volume x scale, leaving the current clip alone.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1);
    // Stops the clip and every one-shot.
    void Stop();
    bool isPlaying() const;

protected:
    void OnDisable() override { Stop(); }

private:
    struct ActiveVoice {
        AudioSink::Voice voice;
        float volumeScale;
    };

    // The sink the voices were started on, or null when it has gone away.
    AudioSink* LiveSink() const;
    void StartVoice(AudioClipPtr clip, float volumeScale, bool loop, bool main);
    float Effective(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
    void ApplyVolume();

    AudioClipPtr clip_;
    float volume_ = 1;
    bool mute_ = false;
    float pitch_ = 1;
    bool loop_ = false;

    AudioSink* sink_ = nullptr;
    AudioSink::Voice main_ = -1;
    float mainScale_ = 1;
    std::vector<ActiveVoice> oneShots_;
};
