// A float with a weight, for weighted picks.
#pragma once

#include "puzzle/IWeighted.h"

class WeightedFloat : public IWeighted {
public:
    WeightedFloat() = default;
    WeightedFloat(float v, float w) : value(v), weight(w) {}

    float Value() const { return value; }
    void SetValue(float v) { value = v; }
    float Weight() const override { return weight; }
    void SetWeight(float w) { weight = w; }

private:
    float value = 0.0f;
    float weight = 0.0f;
};
