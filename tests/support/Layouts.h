// Levels written as short layer lists, and a tube's layers read back the same way, so tests read
// like the layouts they check.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "playfield/tube/Tube.h"
#include "puzzle/LevelEntry.h"

namespace testsupport {

// Layers bottom first, as {colour, units}.
using Layers = std::vector<std::pair<int, int>>;

inline LevelEntry MakeLevel(std::initializer_list<Layers> tubes) {
    LevelEntry level;
    for (const Layers& layers : tubes) {
        TubeData data;
        for (auto [color, units] : layers)
            data.waterData->push_back({color, static_cast<float>(units)});
        level.tubes.push_back(data);
    }
    return level;
}

inline Layers LayersOf(const Tube& tube) {
    Layers out;
    for (const WaterData& layer : *tube.waterData())
        out.emplace_back(layer.colorId, static_cast<int>(layer.height));
    return out;
}

}  // namespace testsupport
