// The liquid edits on a tube's shared layer list, with the running float total the view draws from.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "puzzle/WaterData.h"

class WaterLayers {
public:
    using List = std::vector<WaterData>;

    WaterLayers() = default;
    explicit WaterLayers(std::shared_ptr<List> list) { SetWaterData(std::move(list)); }

    // Takes the list as its own (shared, not copied) and recomputes the total from it.
    void SetWaterData(std::shared_ptr<List> list);
    const std::shared_ptr<List>& WaterDataList() const { return waterData; }

    float WaterHeight() const { return totalWaterHeight; }
    std::int32_t TopWaterColorId() const;

    // Merges into the top layer when the colour matches, else appends a new layer.
    void AddWater(std::int32_t colorId, float amount);
    // Lowers the top layer toward 0; a layer at 0 stays until it is rounded.
    void RemoveWater(float amount);
    // Rounds the top layer to whole units (half to even); removes it when that leaves 0 or less.
    void RoundLastWaterSegment();

private:
    std::shared_ptr<List> waterData;
    float totalWaterHeight = 0.0f;
};
