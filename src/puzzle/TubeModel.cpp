// Filling a tube on screen from its level record.
#include "puzzle/TubeModel.h"

void TubeModel::SetInitialData(const TubeData& data) {
    tubeData = data;
    CopyWaterData(data);
    currentWaterHeight = data.CurrentWaterHeight();
}

void TubeModel::CopyWaterData(const TubeData& data) {
    if (!waterData) waterData = std::make_shared<std::vector<WaterData>>();
    waterData->clear();
    if (data.waterData) waterData->assign(data.waterData->begin(), data.waterData->end());
}

std::int32_t TubeModel::ColorCount() const {
    return waterData ? static_cast<std::int32_t>(waterData->size()) : 0;
}

float TubeModel::TopWaterHeight() const {
    return ColorCount() > 0 ? waterData->back().height : 0.0f;
}

std::int32_t TubeModel::TopColorId() const {
    return ColorCount() > 0 ? waterData->back().colorId : -1;
}
