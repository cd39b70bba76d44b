// An integer range that can also remember one drawn value.
#pragma once

#include <cstdint>

#include "puzzle/Random.h"

class RandomInt {
public:
    RandomInt() = default;
    RandomInt(std::int32_t min, std::int32_t max)
        : minValue(min), maxValue(max), pinnedValue(min) {}

    std::int32_t MinValue() const { return minValue; }
    void SetMinValue(std::int32_t v) { minValue = v; }
    std::int32_t MaxValue() const { return maxValue; }
    void SetMaxValue(std::int32_t v) { maxValue = v; }
    std::int32_t PinnedValue() const { return pinnedValue; }
    void SetPinnedValue(std::int32_t v) { pinnedValue = v; }

    void PinAValue() { pinnedValue = Random::Range(minValue, maxValue); }
    // A fresh draw over [min, max) on every conversion; the pinned value is not used.
    explicit operator std::int32_t() const { return Random::Range(minValue, maxValue); }

private:
    std::int32_t minValue = 0;
    std::int32_t maxValue = 0;
    std::int32_t pinnedValue = 0;
};
