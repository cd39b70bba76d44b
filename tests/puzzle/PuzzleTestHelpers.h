// Builds tubes from short layer lists and prints them, so tests read like the levels they check.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "puzzle/TubeData.h"
#include "puzzle/TubeModel.h"
#include "puzzle/WaterData.h"

inline TubeData MakeTubeData(std::initializer_list<WaterData> layers,
                             std::int32_t maxInitialHeight = INT32_MAX) {
    TubeData tube;
    tube.waterData->assign(layers.begin(), layers.end());
    tube.SetMaxInitialHeight(maxInitialHeight);
    return tube;
}

inline TubeModel MakeTube(std::initializer_list<WaterData> layers) {
    TubeModel tube;
    tube.SetInitialData(MakeTubeData(layers));
    return tube;
}

// "[1:3 4:1]" lists colour:height bottom first.
inline std::string Describe(const std::vector<WaterData>* layers) {
    std::ostringstream out;
    out << '[';
    if (layers != nullptr) {
        for (std::size_t i = 0; i < layers->size(); ++i) {
            out << (i ? " " : "") << (*layers)[i].colorId << ':' << (*layers)[i].height;
        }
    }
    out << ']';
    return out.str();
}
