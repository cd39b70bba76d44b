#include "platform/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/OrinLog.h"

SdlAudio::SdlAudio(std::optional<std::string> driver) {
    if (!driver) {
        Orin::Core::OrinLog::Log("No sound: no sound device on this machine");
        return;
    }
    // Read by SDL when the opener starts its audio; set here, while nothing else reads hints.
    driver_ = *driver;
    if (!driver_.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver_.c_str());
    opener_ = SDL_CreateThread(&SdlAudio::RunOpener, "audio opener", this);
    if (opener_) return;
    OpenDevice();  // no thread to be had: open it here
    if (!failure_.empty()) Orin::Core::OrinLog::LogWarning("No sound: " + failure_);
}

int SdlAudio::RunOpener(void* self) {
    static_cast<SdlAudio*>(self)->OpenDevice();
    return 0;
}

void SdlAudio::OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure_ = SDL_GetError();
        return;
    }
    const int chunk = driver_ == "dummy" ? kDummyChunkSamples : kChunkSamples;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, AUDIO_S16SYS, 2, chunk) != 0) {
        failure_ = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Uint16 format = 0;
    Mix_QuerySpec(&rate_, &format, &channels_);
    Mix_AllocateChannels(kChannels);
    open_ = true;
}

void SdlAudio::Ready() const {
    if (!opener_) return;
    SDL_WaitThread(opener_, nullptr);
    opener_ = nullptr;
    if (!failure_.empty()) Orin::Core::OrinLog::LogWarning("No sound: " + failure_);
}

bool SdlAudio::Open() const {
    Ready();
    return open_;
}

int SdlAudio::DeviceRate() const {
    Ready();
    return rate_;
}

int SdlAudio::DeviceChannels() const {
    Ready();
    return channels_;
}

SdlAudio::~SdlAudio() {
    Ready();
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [key, converted] : chunks_) Mix_FreeChunk(converted->chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::ChunkFor(const AudioClipPtr& clip, float pitch) {
    const ChunkKey key{clip.get(), pitch};
    auto found = chunks_.find(key);
    // The same address may belong to a newer clip after the old one went away.
    if (found != chunks_.end() && found->second->clip.lock() == clip) return found->second->chunk;
    if (found != chunks_.end()) {
        Mix_FreeChunk(found->second->chunk);
        chunks_.erase(found);
    }
    // Linear resampling to the device rate; a higher pitch steps faster through the clip.
    const std::vector<float>& in = clip->samples();
    const double step = static_cast<double>(clip->frequency()) * pitch / rate_;
    const auto frames = static_cast<std::size_t>(static_cast<double>(in.size()) / step);
    auto converted = std::make_unique<Converted>();
    converted->clip = clip;
    converted->pcm.resize(std::max<std::size_t>(frames, 1) * static_cast<std::size_t>(channels_));
    for (std::size_t f = 0; f < frames; ++f) {
        const double at = static_cast<double>(f) * step;
        const auto i = static_cast<std::size_t>(at);
        const double frac = at - static_cast<double>(i);
        const float a = in[std::min(i, in.size() - 1)];
        const float b = in[std::min(i + 1, in.size() - 1)];
        const double value = std::clamp(a + (b - a) * frac, -1.0, 1.0) * 32767.0;
        const auto sample = static_cast<std::int16_t>(std::lround(value));
        for (int c = 0; c < channels_; ++c)
            converted->pcm[f * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(c)] =
                sample;
    }
    converted->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(converted->pcm.data()),
                                         static_cast<Uint32>(converted->pcm.size() * 2));
    if (!converted->chunk) return nullptr;
    Mix_Chunk* chunk = converted->chunk;
    chunks_[key] = std::move(converted);
    return chunk;
}

void SdlAudio::DropUnused() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        const bool inUse = [&] {
            for (int channel = 0; channel < kChannels; ++channel)
                if (Mix_Playing(channel) && Mix_GetChunk(channel) == it->second->chunk) return true;
            return false;
        }();
        if (it->second->clip.expired() && !inUse) {
            Mix_FreeChunk(it->second->chunk);
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
}

AudioSink::Voice SdlAudio::Play(const AudioPlayRequest& request) {
    Ready();
    if (!open_ || !request.clip || request.clip->samples().empty() || request.pitch <= 0) return -1;
    DropUnused();
    Mix_Chunk* chunk = ChunkFor(request.clip, request.pitch);
    if (!chunk) return -1;
    // The volume is set before the channel starts, so no sound begins at full volume.
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0) return -1;
    Mix_Volume(channel, static_cast<int>(
                            std::lround(std::clamp(request.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(channel, chunk, request.loop ? -1 : 0) < 0) return -1;
    const std::uint32_t reuse = ++reuse_[static_cast<std::size_t>(channel)];
    return static_cast<Voice>((reuse % (1u << 20)) * kChannels +
                              static_cast<std::uint32_t>(channel));
}

int SdlAudio::ChannelOf(Voice voice) const {
    Ready();
    if (voice < 0 || !open_) return -1;
    const int channel = voice % kChannels;
    const auto reuse = static_cast<std::uint32_t>(voice / kChannels);
    if (reuse_[static_cast<std::size_t>(channel)] % (1u << 20) != reuse) return -1;
    return Mix_Playing(channel) ? channel : -1;
}

void SdlAudio::Stop(Voice voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
}

bool SdlAudio::IsPlaying(Voice voice) const {
    return ChannelOf(voice) >= 0;
}

void SdlAudio::SetVolume(Voice voice, float volume) {
    if (const int channel = ChannelOf(voice); channel >= 0)
        Mix_Volume(channel,
                   static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlAudio::PauseAll(bool paused) {
    Ready();
    if (!open_) return;
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}
