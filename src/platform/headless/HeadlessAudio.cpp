#include "platform/headless/HeadlessAudio.h"

#include <limits>

AudioSink::Voice HeadlessAudio::Play(const AudioPlayRequest& request) {
    if (!request.clip || request.pitch <= 0) return -1;
    const double now = clock_->RealtimeSinceStartup();
    history_.push_back({request.clip->name(), request.volume, request.pitch, request.loop, now});
    const double ends = request.loop ? std::numeric_limits<double>::infinity()
                                     : now + request.clip->length() / request.pitch;
    voices_.push_back({history_.size() - 1, request.volume, ends});
    return static_cast<Voice>(voices_.size() - 1);
}

const HeadlessAudio::VoiceState* HeadlessAudio::Find(Voice voice) const {
    if (voice < 0 || static_cast<std::size_t>(voice) >= voices_.size()) return nullptr;
    const VoiceState& state = voices_[static_cast<std::size_t>(voice)];
    if (state.stopped || clock_->RealtimeSinceStartup() >= state.endsAt) return nullptr;
    return &state;
}

void HeadlessAudio::Stop(Voice voice) {
    if (Find(voice)) voices_[static_cast<std::size_t>(voice)].stopped = true;
}

bool HeadlessAudio::IsPlaying(Voice voice) const {
    return Find(voice) != nullptr;
}

void HeadlessAudio::SetVolume(Voice voice, float volume) {
    if (Find(voice)) voices_[static_cast<std::size_t>(voice)].volume = volume;
}

std::vector<HeadlessAudio::Sounding> HeadlessAudio::Playing() const {
    std::vector<Sounding> playing;
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (!Find(static_cast<Voice>(i))) continue;
        const Played& played = history_[voices_[i].entry];
        playing.push_back({played.clip, voices_[i].volume, played.loop});
    }
    return playing;
}
