// One level: its tubes in placement order, which of them are the additional tubes, and its number.
#pragma once

#include <cstdint>
#include <vector>

#include "puzzle/RandomStream.h"
#include "puzzle/TubeData.h"

class LevelEntry {
public:
    static constexpr int MaxIterations = 5000;  // picks one unit may take before an attempt fails

    std::vector<TubeData> tubes;
    std::vector<std::int32_t> additionalTubeIndexes;
    std::int32_t levelId = 0;

    LevelEntry() = default;  // empty, no generation
    // Generates attempts until one is accepted, from a fresh deal seed; colorCount is 1 to 12.
    LevelEntry(std::int32_t levelId, std::int32_t colorCount);

    // What one attempt decided, for tests and benchmarks.
    struct GenerationStats {
        std::int32_t threeBlockCount = 0;
        std::int32_t twoBlockCount = 0;
        std::int64_t unitPicks = 0;  // tube picks made for single units, failed ones included
    };

    // One attempt from a fresh tube list; true when the result passed IsTotalWaterValid. Every
    // draw comes from the stream given (a deal's own, so the deal is a function of its seed);
    // without one, the attempt draws from a stream of a fresh deal seed.
    bool GenerateData(std::int32_t colorCount);
    bool GenerateData(std::int32_t colorCount, RandomStream& stream);
    bool GenerateData(std::int32_t colorCount, GenerationStats& stats, RandomStream& stream);
    // True when the level holds exactly colorCount * 4 units and no colour has 5 or more.
    bool IsTotalWaterValid(std::int32_t colorCount) const;
};
