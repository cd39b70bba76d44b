// The difficulty a campaign level should have: a band of scores per level, set by a few points
// (levels.json's "difficultyCurve") and straight between them.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

struct DifficultyBand {
    double low = 0;
    double high = 0;

    bool Contains(double score) const { return score >= low && score <= high; }
    // How far a score lies outside the band; 0 inside.
    double Distance(double score) const;
    bool operator==(const DifficultyBand&) const = default;
};

struct DifficultyCurvePoint {
    std::int32_t level = 0;
    double low = 0;
    double high = 0;
};

struct DifficultyCurve {
    // Off: deals are not scored and never drawn again for their difficulty.
    bool enabled = false;
    // Deals per level at most, the first included; past it the closest to the band is kept.
    std::int32_t maxDraws = 12;
    // Levels ascending; before the first and after the last the nearest point holds.
    std::vector<DifficultyCurvePoint> points;

    // The band for a level; none when the curve is off or has no points.
    std::optional<DifficultyBand> BandFor(std::int32_t level) const;
};
