// Weighted random picks over lists and arrays of IWeighted elements (by value or by pointer).
#pragma once

#include <span>
#include <stdexcept>
#include <vector>

#include "puzzle/ListHelper.h"
#include "puzzle/Random.h"

class Weighter {
public:
    // The first element whose running weight reaches the draw.
    template <class T>
    static const T& PickOne(const std::vector<T>& list) {
        return Pick(std::span<const T>(list), false);
    }
    // The first element whose running weight passes the draw.
    template <class T>
    static const T& PickOneIn(std::span<const T> array) {
        return Pick(array, true);
    }
    template <class T, std::size_t N>
    static const T& PickOneIn(const T (&array)[N]) {
        return Pick(std::span<const T>(array), true);
    }

private:
    template <class T>
    static const T& Pick(std::span<const T> items, bool strictlyGreater) {
        if (items.empty()) throw std::invalid_argument("");
        float sum = 0.0f;
        for (const T& item : items) sum += ListHelperDetail::Deref(item).Weight();
        const float r = Random::Range(0.0f, sum);
        float running = 0.0f;
        for (std::size_t i = 0; i + 1 < items.size(); ++i) {
            running += ListHelperDetail::Deref(items[i]).Weight();
            if (strictlyGreater ? running > r : running >= r) return items[i];
        }
        return items.back();
    }
};
