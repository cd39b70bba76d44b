#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/AudioOutput.h"
#include "engine/AudioSource.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessHarness.h"

namespace {

// A clip of the given length; its samples do not matter to the sink.
AudioClipPtr Clip(const char* name, double seconds) {
    const auto count = static_cast<std::size_t>(std::lround(seconds * 1000));
    return std::make_shared<AudioClip>(name, std::vector<float>(count, 0.0f), 1000);
}

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        harness.Build([this](Scene& scene) {
            object = &scene.Create("Speaker");
            source = &object->Add<AudioSource>();
        });
        source->SetClip(Clip("pop", 0.1));  // six frames
    }

    HeadlessHarness harness;
    HeadlessAudio audio{harness.Platform()};
    AudioOutput::Scope useAudio{audio};
    GameObject* object = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthThenStops) {
    source->SetVolume(0.4f);
    source->Play();
    ASSERT_EQ(audio.History().size(), 1u);
    EXPECT_EQ(audio.History()[0].clip, "pop");
    EXPECT_FLOAT_EQ(audio.History()[0].volume, 0.4f);
    EXPECT_FALSE(audio.History()[0].loop);
    harness.RunFrames(5);
    EXPECT_TRUE(source->isPlaying());
    harness.RunFrames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PitchChangesHowLongAClipLasts) {
    source->SetPitch(2);
    source->Play();
    harness.RunFrames(2);
    EXPECT_TRUE(source->isPlaying());
    harness.RunFrames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(audio.History()[0].pitch, 2);
}

TEST_F(AudioSourceTest, PlayAgainRestartsInsteadOfLayering) {
    source->Play();
    harness.RunFrames(3);
    source->Play();
    EXPECT_EQ(audio.Playing().size(), 1u);
    harness.RunFrames(5);
    EXPECT_TRUE(source->isPlaying()) << "the restarted clip runs its full length";
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheClipAndStopEndsAll) {
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(Clip("tick", 0.05), 0.5f);
    source->PlayOneShot(Clip("tick", 0.05), 0.5f);
    ASSERT_EQ(audio.Playing().size(), 3u);
    EXPECT_FLOAT_EQ(audio.Playing()[1].volume, 0.5f);
    harness.RunFrames(60);
    EXPECT_TRUE(source->isPlaying()) << "the loop outlives its clip's length";
    EXPECT_EQ(audio.Playing().size(), 1u);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(audio.Playing().empty());
}

TEST_F(AudioSourceTest, OneShotAloneCountsAsPlaying) {
    source->PlayOneShot(Clip("tick", 0.05));
    EXPECT_TRUE(source->isPlaying());
    harness.RunFrames(3);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, MuteSilencesRunningAndLaterVoicesWithoutStoppingThem) {
    source->SetVolume(0.8f);
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(Clip("tick", 1), 0.5f);
    source->SetMute(true);
    source->PlayOneShot(Clip("tock", 1));
    EXPECT_TRUE(source->isPlaying());
    for (const auto& voice : audio.Playing()) EXPECT_EQ(voice.volume, 0) << voice.clip;

    source->SetMute(false);
    const std::vector<float> expected{0.8f, 0.4f, 0.8f};
    ASSERT_EQ(audio.Playing().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ(audio.Playing()[i].volume, expected[i]) << audio.Playing()[i].clip;
}

TEST_F(AudioSourceTest, VolumeIsClampedAndReachesPlayingVoices) {
    source->SetLoop(true);
    source->Play();
    source->SetVolume(3);
    EXPECT_FLOAT_EQ(audio.Playing()[0].volume, 1);
    source->SetVolume(-1);
    EXPECT_FLOAT_EQ(audio.Playing()[0].volume, 0);
}

TEST_F(AudioSourceTest, DeactivatingOrDestroyingStopsTheSound) {
    source->SetLoop(true);
    source->Play();
    object->SetActive(false);
    EXPECT_TRUE(audio.Playing().empty());

    object->SetActive(true);
    source->Play();
    object->Destroy();
    harness.RunFrames(1);
    EXPECT_TRUE(audio.Playing().empty());
}

TEST_F(AudioSourceTest, NothingToPlayRecordsNothing) {
    source->SetClip(nullptr);
    source->Play();
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(audio.History().empty());
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, VoicesOfAReplacedSinkAreForgotten) {
    source->SetLoop(true);
    source->Play();
    {
        HeadlessAudio other{harness.Platform()};
        AudioOutput::Scope useOther{other};
        EXPECT_FALSE(source->isPlaying());
        source->Stop();  // must not reach the other sink with a voice id it never gave
        source->Play();
        EXPECT_EQ(other.Playing().size(), 1u);
    }
    EXPECT_FALSE(source->isPlaying()) << "the voice belonged to the sink that went away";
    EXPECT_EQ(audio.Playing().size(), 1u) << "the first sink's voice was not stopped by the other";
}

TEST(AudioSourceWithoutSink, PlaysSilentlyAndIsNeverPlaying) {
    HeadlessHarness harness;
    AudioSource* source = nullptr;
    harness.Build([&](Scene& scene) { source = &scene.Create("Speaker").Add<AudioSource>(); });
    source->SetClip(Clip("pop", 1));
    source->Play();
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
