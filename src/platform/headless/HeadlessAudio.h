// The headless sound sink: plays nothing, records every request, and keeps a voice "playing" for
// its clip's length (over its pitch) of the clock's real time, so tests can assert what played.
#pragma once

#include <string>
#include <vector>

#include "engine/AudioSink.h"
#include "engine/IClock.h"

class HeadlessAudio final : public AudioSink {
public:
    struct Played {
        std::string clip;
        float volume;  // the volume asked for at the start
        float pitch;
        bool loop;
        double startedAt;  // the clock's real time
    };

    explicit HeadlessAudio(const IClock& clock) : clock_(&clock) {}

    Voice Play(const AudioPlayRequest& request) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;
    void SetVolume(Voice voice, float volume) override;

    // Every play request, oldest first.
    const std::vector<Played>& History() const { return history_; }
    struct Sounding {
        std::string clip;
        float volume;  // now, after any change while playing
        bool loop;
    };
    // The voices playing now, in the order they started.
    std::vector<Sounding> Playing() const;

private:
    struct VoiceState {
        std::size_t entry;  // in history_
        float volume;
        double endsAt;  // infinite for loops
        bool stopped = false;
    };

    const VoiceState* Find(Voice voice) const;

    const IClock* clock_;
    std::vector<Played> history_;
    std::vector<VoiceState> voices_;  // index is the voice id
};
