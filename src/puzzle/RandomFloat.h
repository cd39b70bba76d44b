// A float range that can also remember one drawn value.
#pragma once

#include "puzzle/Random.h"

class RandomFloat {
public:
    RandomFloat() = default;
    RandomFloat(float min, float max) : minValue(min), maxValue(max), pinnedValue(min) {}

    float MinValue() const { return minValue; }
    void SetMinValue(float v) { minValue = v; }
    float MaxValue() const { return maxValue; }
    void SetMaxValue(float v) { maxValue = v; }
    float PinnedValue() const { return pinnedValue; }
    void SetPinnedValue(float v) { pinnedValue = v; }

    void PinAValue() { pinnedValue = Random::Range(minValue, maxValue); }
    // A fresh draw over [min, max] on every conversion; the pinned value is not used.
    explicit operator float() const { return Random::Range(minValue, maxValue); }

private:
    float minValue = 0.0f;
    float maxValue = 0.0f;
    float pinnedValue = 0.0f;
};
