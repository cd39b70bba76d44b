// Effect sources follow the sound setting at once, and the pooled one-shot player goes back to
// the pool when its sound ends.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "SoundTestSupport.h"
#include "components/GeneralPool.h"
#include "engine/AudioOutput.h"
#include "engine/AudioSource.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessHarness.h"
#include "playfield/feedback/AudioSourceRecyclable.h"
#include "playfield/feedback/SoundEffectController.h"
#include "support/EngineTestSupport.h"

namespace {

using Orin::Core::Architecture::Pool::GeneralPool;

// Plays silent generated clips through a headless audio output and checks what the sound setting
// and the object pool do to them. The first fixture builds looping sources, each beside a
// controller, and reads the volumes of the voices the output reports as playing. The second adds a
// pool with one hidden template, takes a player from it, and runs frames until that player is
// back. Each test gets its own harness and output, so counts such as the history size start
// afresh.
AudioClipPtr Clip(const char* name, double seconds) {
    const auto count = static_cast<std::size_t>(std::lround(seconds * 1000));
    return std::make_shared<AudioClip>(name, std::vector<float>(count, 0.0f), 1000);
}

class SoundEffectTest : public soundtest::SettingsFixture {
protected:
    // A looping effect source with its controller, started in the next frame.
    AudioSource& Effect(const std::string& name) {
        AudioSource* made = nullptr;
        harness.Build([&](Scene& scene) {
            GameObject& object = scene.Create(name);
            made = &object.Add<AudioSource>();
            made->SetClip(Clip(name.c_str(), 1));
            made->SetLoop(true);
            made->SetVolume(0.8f);
            object.Add<SoundEffectController>();
        });
        // The controller gets a frame to start before the sound plays. A source made while effects
        // are off is therefore already muted at Play, which is why the "win" source enters the
        // history at volume 0.
        harness.RunFrames(1);
        made->Play();
        return *made;
    }
    std::vector<float> PlayingVolumes() const {
        std::vector<float> volumes;
        // This is the volume as heard, with mute applied: a muted source set to 0.8 reports 0 here
        // but stays in the list.
        for (const auto& voice : audio.Playing()) volumes.push_back(voice.volume);
        return volumes;
    }

    HeadlessHarness harness;
    // Built on the harness's platform and used by the scope below, so the order of these three
    // members matters. They are destroyed in reverse, the scope first.
    HeadlessAudio audio{harness.Platform()};
    AudioOutput::Scope useAudio{audio};
};

TEST_F(SoundEffectTest, TurningSoundOffMutesPlayingAndLaterSourcesAtOnce) {
    AudioSource& pour = Effect("pour");
    AudioSource& tap = Effect("tap");
    EXPECT_EQ(PlayingVolumes(), (std::vector<float>{0.8f, 0.8f}));

    SoundManager::SetEffectOn(false);
    EXPECT_TRUE(pour.mute());
    EXPECT_TRUE(tap.mute());
    EXPECT_EQ(PlayingVolumes(), (std::vector<float>{0, 0})) << "still playing, silently";

    AudioSource& later = Effect("win");
    EXPECT_TRUE(later.mute());
    EXPECT_EQ(audio.History().back().volume, 0);

    SoundManager::SetEffectOn(true);
    // The sources' own volume survives the mute, so 0.8 returns without being set again.
    EXPECT_EQ(PlayingVolumes(), (std::vector<float>{0.8f, 0.8f, 0.8f}));
}

TEST_F(SoundEffectTest, ADestroyedSourceNoLongerListens) {
    AudioSource& pour = Effect("pour");
    pour.gameObject().Destroy();
    // Destruction needs this frame to finish, and only then may the setting change.
    harness.RunFrames(1);
    SoundManager::SetEffectOn(false);  // would reach freed memory if still subscribed
    SoundManager::SetEffectOn(true);
    EXPECT_EQ(SoundManager::OnSoundSettingChange.Count(), 0u);
}

TEST_F(SoundEffectTest, AControllerWithoutASourceIsReported) {
    ErrorCapture capture;
    harness.Build([](Scene& scene) { scene.Create("Silent").Add<SoundEffectController>(); });
    harness.RunFrames(1);
    ASSERT_EQ(capture.errors.size(), 1u);
    EXPECT_NE(capture.errors[0].find("has no audio source"), std::string::npos)
        << capture.errors[0];
}

class AudioSourceRecyclableTest : public SoundEffectTest {
protected:
    void SetUp() override {
        GeneralPool::SetApplication(&pool);
        harness.Build([this](Scene& scene) {
            GameObject& object = scene.Create("OneShot");
            object.Hide();
            object.Add<AudioSource>();
            prototype = &object.Add<AudioSourceRecyclable>();
        });
        pool.PushPrototype(*prototype);
    }
    // The registration is static while the pool is a member of the fixture, so without this the
    // next test could reach a destroyed pool.
    void TearDown() override { GeneralPool::SetApplication(nullptr); }

    GeneralPool pool;
    AudioSourceRecyclable* prototype = nullptr;
};

TEST_F(AudioSourceRecyclableTest, PlaysOnceAndReturnsToThePoolWhenTheClipEnds) {
    auto& player =
        dynamic_cast<AudioSourceRecyclable&>(pool.TakeInstance(prototype->PrototypeId(), true));
    EXPECT_FALSE(player.gameObject().activeSelf()) << "a copy of the hidden template";
    player.Play(Clip("coin", 0.1), 2.0f, 0.5f);  // three frames at double speed
    EXPECT_TRUE(player.gameObject().activeSelf());
    ASSERT_EQ(audio.History().size(), 1u);
    EXPECT_EQ(audio.History()[0].clip, "coin");
    EXPECT_FLOAT_EQ(audio.History()[0].pitch, 2.0f);
    EXPECT_FLOAT_EQ(audio.History()[0].volume, 0.5f);
    EXPECT_FALSE(audio.History()[0].loop);

    // The clip has 100 samples at 1000 a second, so 0.1 s, which pitch 2 halves to 0.05 s or three
    // frames of 1/60 s. After two frames it must still be out.
    harness.RunFrames(2);
    EXPECT_FALSE(player.InPool());
    harness.RunUntil([&] { return player.InPool(); }, 3);
    EXPECT_TRUE(player.InPool());
    EXPECT_FALSE(player.gameObject().activeSelf());

    // And comes back out for the next sound.
    EXPECT_EQ(&pool.TakeInstance(prototype->PrototypeId(), false), &player);
}

}  // namespace
