#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/SoundSynth.h"

namespace {

struct Sound {
    const char* name;
    SoundSynth::Recipe (*recipe)();
    bool loops;
};

const Sound kSounds[] = {
    {"tap", &SoundSynth::TapRecipe, false},
    {"lift", &SoundSynth::LiftRecipe, false},
    {"pour_flowing", &SoundSynth::PourFlowingRecipe, true},
    {"tube_complete", &SoundSynth::TubeCompleteRecipe, false},
    {"win", &SoundSynth::WinRecipe, false},
    {"button", &SoundSynth::ButtonRecipe, false},
};

float LargestStep(const std::vector<float>& s) {
    float largest = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        largest = std::max(largest, std::abs(s[i] - s[i - 1]));
    return largest;
}

class GameSoundTest : public ::testing::TestWithParam<Sound> {};

TEST_P(GameSoundTest, IsAudibleUnclippedAndAsLongAsItsRecipe) {
    const SoundSynth::Recipe recipe = GetParam().recipe();
    const AudioClipPtr clip = SoundSynth(22050).Make(recipe);
    EXPECT_EQ(clip->name(), GetParam().name);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_NEAR(clip->length(), recipe.length, 1.0 / 22050);
    float peak = 0;
    double energy = 0;
    for (float s : clip->samples()) {
        peak = std::max(peak, std::abs(s));
        energy += static_cast<double>(s) * s;
    }
    EXPECT_FLOAT_EQ(peak, recipe.peak);
    EXPECT_LE(peak, 1.0f);
    // Not a lone spike: a real share of the clip carries sound.
    EXPECT_GT(std::sqrt(energy / static_cast<double>(clip->sampleCount())), 0.05 * peak);
}

TEST_P(GameSoundTest, EndsWithoutAClick) {
    const AudioClipPtr clip = SoundSynth().Make(GetParam().recipe());
    const std::vector<float>& s = clip->samples();
    if (GetParam().loops) {
        // Wrapping round from the last sample to the first is no rougher than the sound itself.
        EXPECT_LE(std::abs(s.front() - s.back()), LargestStep(s));
    } else {
        EXPECT_LT(std::abs(s.front()), 0.05f);
        EXPECT_LT(std::abs(s.back()), 0.01f);
    }
}

TEST_P(GameSoundTest, IsTheSameEveryTime) {
    const SoundSynth synth;
    EXPECT_EQ(synth.Make(GetParam().recipe())->samples(),
              synth.Make(GetParam().recipe())->samples());
}

INSTANTIATE_TEST_SUITE_P(All, GameSoundTest, ::testing::ValuesIn(kSounds),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(SoundSynthTest, ToneGlidesBetweenItsPitches) {
    // A rising sine crosses zero more often in its second half.
    SoundSynth::Recipe recipe{"glide", 1.0, {}, 0.8f, 0, 1};
    recipe.tones.push_back({0, 1.0, 200, 800, SoundSynth::Wave::Sine, 1, 0, 0, 0, 0});
    const AudioClipPtr clip = SoundSynth(8000).Make(recipe);
    const std::vector<float>& s = clip->samples();
    auto crossings = [&](std::size_t from, std::size_t to) {
        int n = 0;
        for (std::size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
        return n;
    };
    const int first = crossings(0, s.size() / 2);
    const int second = crossings(s.size() / 2, s.size());
    // 200 Hz -> 400 Hz over the first half, 400 -> 800 over the second: about twice as many.
    EXPECT_NEAR(static_cast<double>(second) / first, 2.0, 0.15);
}

TEST(SoundSynthTest, RefusesSoundsThatCannotExist) {
    EXPECT_THROW(SoundSynth(0), std::invalid_argument);
    SoundSynth::Recipe empty{"empty", 0, {}, 0.8f, 0, 1};
    EXPECT_THROW(SoundSynth().Make(empty), std::invalid_argument);
    EXPECT_THROW(AudioClip("bad", {}, 0), std::invalid_argument);
}

TEST(SoundSynthTest, SilentRecipeStaysSilent) {
    SoundSynth::Recipe quiet{"quiet", 0.1, {}, 0.8f, 0, 1};
    const AudioClipPtr clip = SoundSynth().Make(quiet);
    EXPECT_TRUE(std::all_of(clip->samples().begin(), clip->samples().end(),
                            [](float s) { return s == 0; }));
}

}  // namespace
