#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include "engine/AudioSource.h"
#include "engine/SoundSynth.h"
#include "support/SdlTestRig.h"

namespace {

class SdlAudioTest : public ::testing::Test {
protected:
    SdlAudioTest() {
        rig.Build([this](Scene& scene) { source = &scene.Create("Speaker").Add<AudioSource>(); });
        rig.RunFrames(1);
    }

    static int ChannelVolume(AudioSink::Voice voice) {
        return Mix_Volume(voice % SdlAudio::kChannels, -1);
    }

    SdlTestRig rig;
    SoundSynth synth;
    AudioSource* source = nullptr;
};

TEST_F(SdlAudioTest, SourcesPlayThroughTheMixerWithoutBeingWired) {
    ASSERT_TRUE(rig.Platform().Audio().Open()) << "the dummy driver should open";
    source->SetClip(synth.PourFlowing());
    source->SetLoop(true);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(Mix_Playing(-1), 1);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioTest, AOneShotEndsByItself) {
    source->PlayOneShot(synth.Tap());
    EXPECT_TRUE(source->isPlaying());
    // The dummy driver mixes in real time; 60 ms of sound is long over within five seconds.
    for (int i = 0; i < 500 && source->isPlaying(); ++i) SDL_Delay(10);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SdlAudioTest, VolumeReachesTheChannelWithinRange) {
    SdlPlatform& sink = rig.Platform();
    const AudioSink::Voice voice = sink.Play({synth.PourFlowing(), 0.5f, 1, true});
    ASSERT_GE(voice, 0);
    EXPECT_EQ(ChannelVolume(voice), MIX_MAX_VOLUME / 2);
    sink.SetVolume(voice, 0);
    EXPECT_EQ(ChannelVolume(voice), 0);
    sink.SetVolume(voice, 7);
    EXPECT_EQ(ChannelVolume(voice), MIX_MAX_VOLUME);
}

TEST_F(SdlAudioTest, AFinishedVoiceNeverTouchesTheNextSoundOnItsChannel) {
    SdlPlatform& sink = rig.Platform();
    const AudioClipPtr loop = synth.PourFlowing();
    const AudioSink::Voice first = sink.Play({loop, 1, 1, true});
    sink.Stop(first);
    const AudioSink::Voice second = sink.Play({loop, 1, 1, true});
    ASSERT_EQ(first % SdlAudio::kChannels, second % SdlAudio::kChannels) << "the channel is reused";
    EXPECT_FALSE(sink.IsPlaying(first));
    sink.Stop(first);
    sink.SetVolume(first, 0);
    EXPECT_TRUE(sink.IsPlaying(second));
    EXPECT_EQ(ChannelVolume(second), MIX_MAX_VOLUME);
}

TEST_F(SdlAudioTest, ClipsAreConvertedOncePerPitchAndFreedWithTheClip) {
    SdlAudio& audio = rig.Platform().Audio();
    AudioClipPtr tap = synth.Tap();
    audio.Stop(audio.Play({tap, 1, 1, false}));
    audio.Stop(audio.Play({tap, 1, 1, false}));
    EXPECT_EQ(audio.ConvertedClips(), 1u);
    audio.Stop(audio.Play({tap, 1, 1.5f, false}));
    EXPECT_EQ(audio.ConvertedClips(), 2u);
    tap.reset();
    audio.Stop(audio.Play({synth.Button(), 1, 1, false}));
    EXPECT_EQ(audio.ConvertedClips(), 1u) << "only the button's";
}

TEST_F(SdlAudioTest, BackgroundPausesEveryChannel) {
    SdlAudio& audio = rig.Platform().Audio();
    const AudioSink::Voice voice = audio.Play({synth.PourFlowing(), 1, 1, true});
    const int channel = voice % SdlAudio::kChannels;
    audio.PauseAll(true);
    EXPECT_EQ(Mix_Paused(channel), 1);
    EXPECT_TRUE(audio.IsPlaying(voice)) << "paused, not finished";
    audio.PauseAll(false);
    EXPECT_EQ(Mix_Paused(channel), 0);
}

TEST_F(SdlAudioTest, RefusesWhatCannotPlay) {
    SdlAudio& audio = rig.Platform().Audio();
    EXPECT_LT(audio.Play({nullptr, 1, 1, false}), 0);
    EXPECT_LT(audio.Play({synth.Tap(), 1, 0, false}), 0);
    EXPECT_LT(audio.Play({std::make_shared<AudioClip>("empty", std::vector<float>{}), 1, 1, false}),
              0);
    EXPECT_FALSE(audio.IsPlaying(-1));
}

}  // namespace
