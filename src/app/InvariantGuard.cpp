/*
 * Adds up the layer heights per tube and, across the tubes, per colour, then turns each mismatch
 * with the glass height or with a tube's own counter into a line of text.
 */
#include "app/InvariantGuard.h"

#include <cmath>
#include <map>

#include "playfield/tube/Tube.h"

namespace {
std::string Units(float units) {
    // Whole units print bare; a fraction here is itself the fault, so it shows.
    const float whole = std::round(units);
    // Float sums drift a little: 2.99999 prints as 3, while 2.5 prints as 2.500000.
    if (std::fabs(units - whole) < 1e-4f) return std::to_string(static_cast<int>(whole));
    return std::to_string(units);
}
}  // namespace

std::vector<std::string> InvariantGuard::Check(std::span<Tube* const> tubes) {
    std::vector<std::string> faults;
    std::map<int, float> totals;
    constexpr float glass = static_cast<float>(Tube::GlassHeight());
    for (std::size_t i = 0; i < tubes.size(); ++i) {
        const Tube& tube = *tubes[i];
        float sum = 0;
        for (const WaterData& layer : *tube.waterData()) {
            sum += layer.height;
            // A layer with a negative colour id still fills its tube but belongs to no colour's
            // total.
            if (layer.colorId >= 0) totals[layer.colorId] += layer.height;
        }
        const std::string name = "tube " + std::to_string(i);
        if (sum > glass + 1e-4f)
            faults.push_back(name + " holds " + Units(sum) + " units, more than its glass");
        // With layers of 1 and 2 the sum is 3, so a counter of 4 is reported.
        if (std::fabs(static_cast<float>(tube.CurrentWaterHeight()) - sum) > 1e-4f)
            faults.push_back(name + " counts " + std::to_string(tube.CurrentWaterHeight()) +
                             " units but its layers hold " + Units(sum));
    }
    for (const auto& [color, units] : totals)
        if (std::fabs(units - glass) > 1e-4f)
            faults.push_back("colour " + std::to_string(color) + " totals " + Units(units) +
                             " units, not " + Units(glass));
    return faults;
}
