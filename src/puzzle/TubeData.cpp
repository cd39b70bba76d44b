// Queries and generation's insertion on a level record's tube.
#include "puzzle/TubeData.h"

TubeData::TubeData() : waterData(std::make_shared<std::vector<WaterData>>()) {}

std::int32_t TubeData::CurrentWaterHeight() const {
    if (!waterData) return 0;
    std::int32_t total = 0;
    for (const WaterData& layer : *waterData) total += static_cast<std::int32_t>(layer.height);
    return total;
}

std::int32_t TubeData::TopColorId() const {
    if (!waterData || waterData->empty()) return -1;
    return waterData->back().colorId;
}

bool TubeData::TryInsertWater(std::int32_t colorId, std::int32_t height) {
    const std::int64_t newTotal = static_cast<std::int64_t>(CurrentWaterHeight()) + height;
    if (newTotal > GlassHeight || newTotal > maxInitialHeight) return false;
    // A record without a list gets one rather than failing on it.
    if (!waterData) waterData = std::make_shared<std::vector<WaterData>>();
    if (!waterData->empty() && waterData->back().colorId == colorId) {
        if (newTotal == GlassHeight && waterData->size() == 1) return false;  // would be complete
        waterData->back().height += static_cast<float>(height);
        return true;
    }
    waterData->push_back({colorId, static_cast<float>(height)});
    return true;
}
