// The model side of a tube on screen: the record it came from, its own layer list and its total.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "puzzle/TubeData.h"
#include "puzzle/WaterData.h"

class TubeModel {
public:
    TubeData tubeData;
    // The tube's own layers, created empty with the tube and shared with whoever draws it.
    std::shared_ptr<std::vector<WaterData>> waterData = std::make_shared<std::vector<WaterData>>();

    // Keeps the record, copies its layers and takes its total; the view is told separately.
    void SetInitialData(const TubeData& data);
    // Replaces the own layers by copies of the record's, so play never touches the record.
    void CopyWaterData(const TubeData& data);

    // Total units, including units promised by a decided pour that is not yet animated.
    std::int32_t CurrentWaterHeight() const { return currentWaterHeight; }
    void SetCurrentWaterHeight(std::int32_t value) { currentWaterHeight = value; }

    std::int32_t ColorCount() const;
    float TopWaterHeight() const;
    std::int32_t TopColorId() const;
    static constexpr std::int32_t GlassHeight() { return TubeData::GlassHeight; }

    // One layer that fills the glass.
    bool IsComplete() const { return ColorCount() == 1 && currentWaterHeight == GlassHeight(); }

private:
    std::int32_t currentWaterHeight = 0;
};
