#include "puzzle/DifficultyCurve.h"

#include <algorithm>

double DifficultyBand::Distance(double score) const {
    if (score < low) return low - score;
    if (score > high) return score - high;
    return 0.0;
}

std::optional<DifficultyBand> DifficultyCurve::BandFor(std::int32_t level) const {
    if (!enabled || points.empty()) return std::nullopt;
    if (level <= points.front().level)
        return DifficultyBand{points.front().low, points.front().high};
    if (level >= points.back().level) return DifficultyBand{points.back().low, points.back().high};
    const auto after = std::find_if(points.begin(), points.end(),
                                    [level](const auto& point) { return point.level > level; });
    const DifficultyCurvePoint& b = *after;
    const DifficultyCurvePoint& a = *(after - 1);
    const double t = static_cast<double>(level - a.level) / static_cast<double>(b.level - a.level);
    return DifficultyBand{a.low + t * (b.low - a.low), a.high + t * (b.high - a.high)};
}
