// One tube of a level record: its layers (bottom first) and how much generation may put in it.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "puzzle/WaterData.h"

class TubeData {
public:
    static constexpr std::int32_t GlassHeight = 4;

    // Copies of a record share this list on purpose: generation fills tubes through copies.
    // May be null (an absent list); the queries below treat that as empty.
    std::shared_ptr<std::vector<WaterData>> waterData;

    TubeData();  // a new empty list, MaxInitialHeight = int32 maximum

    std::int32_t MaxInitialHeight() const { return maxInitialHeight; }
    void SetMaxInitialHeight(std::int32_t value) { maxInitialHeight = value; }

    // Sum of the layer heights, each truncated toward zero.
    std::int32_t CurrentWaterHeight() const;
    // Colour of the top layer, -1 when the tube is empty or has no list.
    std::int32_t TopColorId() const;

    // Generation's insertion: refuses to overflow the glass or the cap, or to make a complete tube.
    bool TryInsertWater(std::int32_t colorId, std::int32_t height);
    bool TryInsertOneHeightOfWater(std::int32_t colorId) { return TryInsertWater(colorId, 1); }

private:
    std::int32_t maxInitialHeight = std::numeric_limits<std::int32_t>::max();
};
