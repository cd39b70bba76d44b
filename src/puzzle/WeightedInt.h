// An integer with a weight, for weighted picks.
#pragma once

#include <cstdint>

#include "puzzle/IWeighted.h"

class WeightedInt : public IWeighted {
public:
    WeightedInt() = default;
    WeightedInt(std::int32_t v, float w) : value(v), weight(w) {}

    std::int32_t Value() const { return value; }
    void SetValue(std::int32_t v) { value = v; }
    float Weight() const override { return weight; }
    void SetWeight(float w) { weight = w; }

private:
    std::int32_t value = 0;
    float weight = 0.0f;
};
