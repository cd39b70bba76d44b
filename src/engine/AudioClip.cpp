#include "engine/AudioClip.h"

#include <stdexcept>
#include <utility>

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {
    if (sampleRate_ <= 0)
        throw std::invalid_argument("Audio clip '" + name_ + "' needs a positive sample rate");
}
