// Layer edits shared by the pour animation and the instant pour.
#include "puzzle/WaterLayers.h"

#include <algorithm>
#include <cmath>

void WaterLayers::SetWaterData(std::shared_ptr<List> list) {
    waterData = std::move(list);
    totalWaterHeight = 0.0f;
    if (!waterData) return;
    for (const WaterData& layer : *waterData) totalWaterHeight += layer.height;
}

std::int32_t WaterLayers::TopWaterColorId() const {
    if (!waterData || waterData->empty()) return -1;
    return waterData->back().colorId;
}

void WaterLayers::AddWater(std::int32_t colorId, float amount) {
    if (!waterData) waterData = std::make_shared<List>();
    if (!waterData->empty() && waterData->back().colorId == colorId) {
        waterData->back().height += amount;
    } else {
        waterData->push_back({colorId, amount});
    }
    totalWaterHeight += amount;
}

void WaterLayers::RemoveWater(float amount) {
    if (!waterData || waterData->empty()) return;
    WaterData& top = waterData->back();
    top.height = std::max(0.0f, top.height - amount);
    totalWaterHeight = std::max(0.0f, totalWaterHeight - amount);
}

void WaterLayers::RoundLastWaterSegment() {
    if (!waterData || waterData->empty()) return;
    // nearbyint under the default rounding mode sends an exact half to the even neighbour.
    const float rounded = std::nearbyint(waterData->back().height);
    if (rounded <= 0.0f) {
        waterData->pop_back();
    } else {
        waterData->back().height = rounded;
    }
}
