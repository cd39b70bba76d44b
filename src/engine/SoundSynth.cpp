#include "engine/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <stdexcept>

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// xorshift32: the same noise on every platform.
float NextNoise(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

float Shape(SoundSynth::Wave wave, double phase) {
    const double p = phase - std::floor(phase);
    switch (wave) {
        case SoundSynth::Wave::Sine:
            return static_cast<float>(std::sin(kTwoPi * p));
        case SoundSynth::Wave::Triangle:
            return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
        case SoundSynth::Wave::Square:
            return p < 0.5 ? 1.0f : -1.0f;
        case SoundSynth::Wave::Noise:
            break;
    }
    return 0;
}

double Envelope(const SoundSynth::Tone& tone, double t) {
    double level = tone.attack > 0 && t < tone.attack ? t / tone.attack : 1.0;
    if (tone.decay > 0 && t > tone.attack) level *= std::exp(-tone.decay * (t - tone.attack));
    const double left = tone.duration - t;
    if (tone.release > 0 && left < tone.release) level *= std::max(0.0, left / tone.release);
    return level;
}

}  // namespace

SoundSynth::SoundSynth(int sampleRate) : sampleRate_(sampleRate) {
    if (sampleRate_ <= 0)
        throw std::invalid_argument("The synthesiser needs a positive sample rate");
}

void SoundSynth::AddTone(std::vector<float>& out, const Tone& tone,
                         std::uint32_t& noiseState) const {
    const auto first = static_cast<std::size_t>(std::max(0.0, tone.start) * sampleRate_);
    const auto count = static_cast<std::size_t>(tone.duration * sampleRate_);
    const double dt = 1.0 / sampleRate_;
    // One-pole low-pass for noise; a ratio glide for pitch.
    const double alpha = 1 - std::exp(-kTwoPi * tone.lowPassHz * dt);
    const double ratio = tone.fromHz > 0 && tone.toHz > 0 ? tone.toHz / tone.fromHz : 1.0;
    double phase = 0;
    double filtered = 0;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) * dt;
        float sample;
        if (tone.wave == Wave::Noise) {
            filtered += alpha * (NextNoise(noiseState) - filtered);
            sample = static_cast<float>(filtered);
        } else {
            sample = Shape(tone.wave, phase);
            phase += tone.fromHz * std::pow(ratio, t / tone.duration) * dt;
        }
        out[first + i] += static_cast<float>(sample * tone.gain * Envelope(tone, t));
    }
}

AudioClipPtr SoundSynth::Make(const Recipe& recipe) const {
    if (recipe.length <= 0)
        throw std::invalid_argument("Sound '" + recipe.name + "' has no length");
    const auto blend = static_cast<std::size_t>(recipe.loopBlend * sampleRate_);
    const auto length = static_cast<std::size_t>(recipe.length * sampleRate_);
    std::vector<float> samples(length + blend, 0.0f);
    std::uint32_t noise = recipe.seed ? recipe.seed : 1;
    for (const Tone& tone : recipe.tones) AddTone(samples, tone, noise);
    if (blend > 0) {
        // The part past the loop's end fades into its head: playing on from the last sample
        // continues exactly as the head does.
        for (std::size_t i = 0; i < blend && i < length; ++i) {
            const float w = static_cast<float>(i) / static_cast<float>(blend);
            samples[i] = samples[i] * w + samples[length + i] * (1 - w);
        }
        samples.resize(length);
    }
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    if (loudest > 0) {
        const float scale = recipe.peak / loudest;
        for (float& s : samples) s *= scale;
    }
    return std::make_shared<AudioClip>(recipe.name, std::move(samples), sampleRate_);
}

// ---- the game's sounds: short, soft, mostly sine, pitched around a major chord ---------------

SoundSynth::Recipe SoundSynth::TapRecipe() {
    Recipe r{"tap", 0.06, {}, 0.5f, 0, 11};
    r.tones.push_back({0, 0.06, 1400, 700, Wave::Sine, 1, 0.002, 45, 0.01, 0});
    r.tones.push_back({0, 0.015, 0, 0, Wave::Noise, 0.25f, 0.001, 120, 0.005, 3000});
    return r;
}

SoundSynth::Recipe SoundSynth::LiftRecipe() {
    Recipe r{"lift", 0.16, {}, 0.45f, 0, 12};
    r.tones.push_back({0, 0.16, 392, 784, Wave::Sine, 1, 0.01, 10, 0.04, 0});
    r.tones.push_back({0, 0.16, 784, 1568, Wave::Sine, 0.2f, 0.01, 14, 0.04, 0});
    return r;
}

SoundSynth::Recipe SoundSynth::PourFlowingRecipe() {
    // Soft filtered noise for the stream and small rising "bubbles" at fixed places.
    Recipe r{"pour_flowing", 1.2, {}, 0.35f, 0.15, 13};
    r.tones.push_back({0, 1.35, 0, 0, Wave::Noise, 1, 0, 0, 0, 900});
    const double bubbleAt[] = {0.07, 0.26, 0.41, 0.63, 0.79, 0.98, 1.12};
    const float bubbleHz[] = {520, 660, 590, 740, 560, 700, 620};
    for (std::size_t i = 0; i < std::size(bubbleAt); ++i) {
        r.tones.push_back({bubbleAt[i], 0.07, bubbleHz[i], bubbleHz[i] * 1.6f, Wave::Sine, 0.5f,
                           0.004, 30, 0.02, 0});
    }
    return r;
}

SoundSynth::Recipe SoundSynth::TubeCompleteRecipe() {
    Recipe r{"tube_complete", 0.6, {}, 0.6f, 0, 14};
    r.tones.push_back({0, 0.6, 1318.5f, 1318.5f, Wave::Sine, 1, 0.003, 6, 0.05, 0});
    r.tones.push_back({0.09, 0.51, 1975.5f, 1975.5f, Wave::Sine, 0.8f, 0.003, 6, 0.05, 0});
    r.tones.push_back({0.09, 0.51, 3951, 3951, Wave::Sine, 0.1f, 0.003, 10, 0.05, 0});
    return r;
}

SoundSynth::Recipe SoundSynth::WinRecipe() {
    // C major arpeggio up to the octave, the last note held.
    Recipe r{"win", 1.1, {}, 0.7f, 0, 15};
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (std::size_t i = 0; i < std::size(notes); ++i) {
        const double start = 0.11 * static_cast<double>(i);
        const bool last = i + 1 == std::size(notes);
        const double duration = last ? 1.1 - start : 0.3;
        r.tones.push_back({start, duration, notes[i], notes[i], Wave::Triangle, 0.8f, 0.01,
                           last ? 3.0f : 7.0f, 0.08, 0});
        r.tones.push_back({start, duration, notes[i] * 2, notes[i] * 2, Wave::Sine, 0.25f, 0.01,
                           last ? 4.0f : 9.0f, 0.08, 0});
    }
    return r;
}

// Two bright pings a fifth apart, as a coin lands.
SoundSynth::Recipe SoundSynth::CoinRecipe() {
    Recipe r{"coin", 0.22, {}, 0.5f, 0, 17};
    r.tones.push_back({0, 0.09, 1318.5f, 1318.5f, Wave::Sine, 1, 0.002, 20, 0.02, 0});
    r.tones.push_back({0.07, 0.15, 1975.5f, 1975.5f, Wave::Sine, 0.9f, 0.002, 14, 0.03, 0});
    return r;
}

SoundSynth::Recipe SoundSynth::ButtonRecipe() {
    Recipe r{"button", 0.08, {}, 0.45f, 0, 16};
    r.tones.push_back({0, 0.08, 880, 990, Wave::Triangle, 1, 0.002, 35, 0.02, 0});
    return r;
}
