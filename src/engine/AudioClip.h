// A sound held in memory as mono float PCM (-1..1) at a fixed sample rate; built in code, no files.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class AudioClip {
public:
    static constexpr int kDefaultSampleRate = 44100;

    AudioClip(std::string name, std::vector<float> samples, int sampleRate = kDefaultSampleRate);

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    int frequency() const { return sampleRate_; }
    std::size_t sampleCount() const { return samples_.size(); }
    double length() const {
        return static_cast<double>(samples_.size()) / static_cast<double>(sampleRate_);
    }

private:
    std::string name_;
    std::vector<float> samples_;
    int sampleRate_;
};

// Clips are shared between the sources that play them and the backend that caches them.
using AudioClipPtr = std::shared_ptr<const AudioClip>;
