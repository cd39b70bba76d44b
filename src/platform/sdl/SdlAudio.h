// The SDL_mixer sound sink: each clip (at each pitch) is converted once to the device's format
// and kept while the clip lives; a voice is a mixer channel tagged with how often it was reused,
// so a finished voice never stops the next sound on its channel.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/AudioSink.h"

class SdlAudio final : public AudioSink {
public:
    static constexpr int kChannels = 32;

    // Opens the default audio device; without one every voice fails and the game runs silent.
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool Open() const { return open_; }
    int DeviceRate() const { return rate_; }
    int DeviceChannels() const { return channels_; }

    Voice Play(const AudioPlayRequest& request) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;
    void SetVolume(Voice voice, float volume) override;

    // The app went to the background or came back.
    void PauseAll(bool paused);
    std::size_t ConvertedClips() const { return chunks_.size(); }

private:
    struct Converted {
        std::weak_ptr<const AudioClip> clip;
        std::vector<std::int16_t> pcm;
        Mix_Chunk* chunk = nullptr;
    };
    using ChunkKey = std::pair<const AudioClip*, float>;

    Mix_Chunk* ChunkFor(const AudioClipPtr& clip, float pitch);
    void DropUnused();
    // The channel of a live voice, or -1.
    int ChannelOf(Voice voice) const;

    bool open_ = false;
    int rate_ = 0;
    int channels_ = 0;
    std::map<ChunkKey, std::unique_ptr<Converted>> chunks_;
    std::vector<std::uint32_t> reuse_ = std::vector<std::uint32_t>(kChannels, 0);
};
