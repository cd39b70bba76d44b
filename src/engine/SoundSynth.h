// Makes the game's sound effects from numbers at start-up: each sound is a recipe of tones (a
// waveform gliding between two pitches under an attack / decay envelope) and noise bursts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/AudioClip.h"

class SoundSynth {
public:
    enum class Wave { Sine, Triangle, Square, Noise };

    struct Tone {
        double start = 0;  // seconds into the sound
        double duration = 0.1;
        float fromHz = 440;
        float toHz = 440;  // glides exponentially from fromHz
        Wave wave = Wave::Sine;
        float gain = 1;
        double attack = 0.005;  // linear rise, seconds
        float decay = 8;        // exponential fall per second after the attack; 0 holds
        double release = 0.01;  // linear fade at the end, so no tone stops with a click
        // Noise only: one-pole low-pass cut-off, Hz.
        float lowPassHz = 4000;
    };

    struct Recipe {
        std::string name;
        double length = 0.2;  // seconds
        std::vector<Tone> tones;
        float peak = 0.8f;  // the loudest sample after normalising
        // A loop cross-fades its tail into its head over this many seconds, so the seam is smooth.
        double loopBlend = 0;
        std::uint32_t seed = 1;  // for noise, so every start makes the same sound
    };

    explicit SoundSynth(int sampleRate = AudioClip::kDefaultSampleRate);

    AudioClipPtr Make(const Recipe& recipe) const;

    // The game's sounds.
    AudioClipPtr Tap() const { return Make(TapRecipe()); }
    AudioClipPtr Lift() const { return Make(LiftRecipe()); }
    // Loops without a seam while liquid flows.
    AudioClipPtr PourFlowing() const { return Make(PourFlowingRecipe()); }
    AudioClipPtr TubeComplete() const { return Make(TubeCompleteRecipe()); }
    AudioClipPtr Win() const { return Make(WinRecipe()); }
    AudioClipPtr Button() const { return Make(ButtonRecipe()); }
    AudioClipPtr Coin() const { return Make(CoinRecipe()); }

    static Recipe TapRecipe();
    static Recipe LiftRecipe();
    static Recipe PourFlowingRecipe();
    static Recipe TubeCompleteRecipe();
    static Recipe WinRecipe();
    static Recipe ButtonRecipe();
    static Recipe CoinRecipe();

private:
    void AddTone(std::vector<float>& out, const Tone& tone, std::uint32_t& noiseState) const;

    int sampleRate_;
};
