// The SDL_mixer sound sink: each clip (at each pitch) is converted once to the device's format
// and kept while the clip lives; a voice is a mixer channel tagged with how often it was reused,
// so a finished voice never stops the next sound on its channel. The device opens on a thread
// of its own, with the driver chosen beforehand, so the first frame does not wait for it; the
// first call that needs the mixer waits for the open to finish (long done by then, as a rule).
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/AudioSink.h"
#include "platform/sdl/SdlAudioDriver.h"

class SdlAudio final : public AudioSink {
public:
    static constexpr int kChannels = 32;
    // Samples a mixing pass: a real device's latency; the dummy driver sleeps this long a pass,
    // and closing it waits for that sleep.
    static constexpr int kChunkSamples = 1024;
    static constexpr int kDummyChunkSamples = 256;

    // Opens the default device of the given driver (empty: SDL's choice). No driver: no device
    // could play, and the game runs silent without a word; so it does when the open fails.
    explicit SdlAudio(
        std::optional<std::string> driver = SdlAudioDriver::Choose(SdlAudioDriver::ThisMachine()));
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Each waits for the device to have opened (or failed to).
    bool Open() const;
    int DeviceRate() const;
    int DeviceChannels() const;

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

    // On the opener thread (an SDL one, which gives back what SDL keeps per thread): SDL's
    // audio and the mixer, nothing else.
    static int RunOpener(void* self);
    void OpenDevice();
    // Joins the opener; every use of the mixer comes after this.
    void Ready() const;
    Mix_Chunk* ChunkFor(const AudioClipPtr& clip, float pitch);
    void DropUnused();
    // The channel of a live voice, or -1.
    int ChannelOf(Voice voice) const;

    std::string driver_;
    mutable SDL_Thread* opener_ = nullptr;
    std::string failure_;  // why the device did not open, for the log
    bool open_ = false;
    int rate_ = 0;
    int channels_ = 0;
    std::map<ChunkKey, std::unique_ptr<Converted>> chunks_;
    std::vector<std::uint32_t> reuse_ = std::vector<std::uint32_t>(kChannels, 0);
};
