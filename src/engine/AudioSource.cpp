#include "engine/AudioSource.h"

#include <algorithm>

#include "engine/AudioOutput.h"

AudioSource::AudioSource(const AudioSource& other)
    : Cloneable<AudioSource>(other),
      clip_(other.clip_),
      volume_(other.volume_),
      mute_(other.mute_),
      pitch_(other.pitch_),
      loop_(other.loop_) {}

AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

AudioSink* AudioSource::LiveSink() const {
    // A sink that was replaced (or uninstalled) since the voices started is not called again.
    if (sink_ && sink_ == AudioOutput::Current()) return sink_;
    return nullptr;
}

void AudioSource::Play() {
    if (!clip_) return;
    if (AudioSink* sink = LiveSink(); sink && main_ >= 0) sink->Stop(main_);
    main_ = -1;
    StartVoice(clip_, 1, loop_, true);
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!clip) return;
    StartVoice(std::move(clip), std::max(volumeScale, 0.0f), false, false);
}

void AudioSource::StartVoice(AudioClipPtr clip, float volumeScale, bool loop, bool main) {
    AudioSink* sink = AudioOutput::Current();
    if (!sink) return;
    if (sink != sink_) {
        // Voices of an old sink mean nothing to the new one.
        main_ = -1;
        oneShots_.clear();
        sink_ = sink;
    }
    const AudioSink::Voice voice =
        sink->Play({std::move(clip), Effective(volumeScale), pitch_, loop});
    if (voice < 0) return;
    if (main) {
        main_ = voice;
        mainScale_ = volumeScale;
    } else {
        std::erase_if(oneShots_,
                      [sink](const ActiveVoice& v) { return !sink->IsPlaying(v.voice); });
        oneShots_.push_back({voice, volumeScale});
    }
}

void AudioSource::Stop() {
    if (AudioSink* sink = LiveSink()) {
        if (main_ >= 0) sink->Stop(main_);
        for (const ActiveVoice& v : oneShots_) sink->Stop(v.voice);
    }
    main_ = -1;
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    AudioSink* sink = LiveSink();
    if (!sink) return false;
    if (main_ >= 0 && sink->IsPlaying(main_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [sink](const ActiveVoice& v) { return sink->IsPlaying(v.voice); });
}

void AudioSource::ApplyVolume() {
    AudioSink* sink = LiveSink();
    if (!sink) return;
    if (main_ >= 0) sink->SetVolume(main_, Effective(mainScale_));
    for (const ActiveVoice& v : oneShots_) sink->SetVolume(v.voice, Effective(v.volumeScale));
}
