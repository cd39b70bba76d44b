#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/SoundSynth.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlAudioDriver.h"
#include "support/SdlTestRig.h"

namespace {

using Machine = SdlAudioDriver::Machine;

Machine With(void (*set)(Machine&)) {
    Machine machine;
    machine.available = {"pipewire", "pulseaudio", "alsa", "dsp", "disk", "dummy"};
    set(machine);
    return machine;
}

struct DriverCase {
    const char* name;
    Machine machine;
    std::optional<std::string> driver;
};

class DriverChoice : public ::testing::TestWithParam<DriverCase> {};

TEST_P(DriverChoice, FollowsWhatTheMachineHas) {
    EXPECT_EQ(SdlAudioDriver::Choose(GetParam().machine), GetParam().driver);
}

INSTANTIATE_TEST_SUITE_P(
    Machines, DriverChoice,
    ::testing::Values(
        DriverCase{"NothingToPlayOn", With([](Machine&) {}), std::nullopt},
        DriverCase{"ACardOnly", With([](Machine& m) { m.alsaDevice = true; }), "alsa"},
        DriverCase{"ASoundServerBeforeTheCard",
                   With([](Machine& m) { m.alsaDevice = m.pulseAudio = true; }), "pulseaudio"},
        DriverCase{"PipeWireFirst", With([](Machine& m) { m.pipeWire = m.pulseAudio = true; }),
                   "pipewire"},
        DriverCase{"PipeWireWithoutItsDriverThroughPulse", With([](Machine& m) {
                       m.pipeWire = m.pulseAudio = true;
                       m.available = {"pulseaudio", "alsa"};
                   }),
                   "pulseaudio"},
        DriverCase{"ACardSdlCannotDrive", With([](Machine& m) {
                       m.alsaDevice = true;
                       m.available = {"dummy"};
                   }),
                   std::nullopt},
        DriverCase{"OldSoundDevice", With([](Machine& m) { m.ossDevice = true; }), "dsp"},
        DriverCase{"WhatTheUserAsksFor", With([](Machine& m) {
                       m.requested = "dummy";
                       m.alsaDevice = true;
                   }),
                   "dummy"},
        DriverCase{"SdlsOwnChoiceWhereTheSignsMeanNothing",
                   With([](Machine& m) { m.known = false; }), ""}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(SdlAudioWithoutADevice, RunsSilentAndRefusesEveryVoice) {
    HeadlessSdlOptions(64, 64);  // the dummy video driver, for SDL_Init
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    {
        SdlAudio audio(std::nullopt);
        EXPECT_FALSE(audio.Open());
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "no driver was even started";
        SoundSynth synth;
        EXPECT_LT(audio.Play({synth.Tap(), 1, 1, false}), 0);
        EXPECT_FALSE(audio.IsPlaying(0));
        audio.PauseAll(true);
        audio.Stop(0);
    }
    SDL_Quit();
}

TEST(SdlAudioWithADevice, OpensOnItsOwnThreadAndIsThereAtFirstUse) {
    HeadlessSdlOptions(64, 64);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    {
        SdlAudio audio(std::string("dummy"));
        SoundSynth synth;
        const AudioSink::Voice voice = audio.Play({synth.PourFlowing(), 1, 1, true});
        EXPECT_GE(voice, 0) << "the first sound waits for the open";
        EXPECT_TRUE(audio.Open());
        EXPECT_GT(audio.DeviceRate(), 0);
        EXPECT_TRUE(audio.IsPlaying(voice));
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "closed with the sink";
    SDL_Quit();
}

}  // namespace
