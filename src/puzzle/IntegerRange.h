// A named, weighted integer range whose value is a fresh draw on every read.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "puzzle/IWeighted.h"
#include "puzzle/Random.h"

class IntegerRange : public IWeighted {
public:
    std::string name;
    std::int32_t min = 0;
    std::int32_t max = 0;
    float weight = 0.0f;

    IntegerRange() = default;
    IntegerRange(std::string n, std::int32_t lo, std::int32_t hi, float w)
        : name(std::move(n)), min(lo), max(hi), weight(w) {}

    float Weight() const override { return weight; }
    // A draw over [min, max).
    std::int32_t Value() const { return Random::Range(min, max); }
};
