// One authored level description imported from the designers' sheet; level selection does not
// read it.
#pragma once

#include <cstdint>

class WaterDefition {
public:
    WaterDefition() = default;
    WaterDefition(std::int32_t level, std::int32_t tubeCount, std::int32_t colorCount,
                  std::int32_t emptyTubeCount, std::int32_t threeColorCount,
                  std::int32_t twoColorCount, std::int32_t oneColorCount)
        : _level(level),
          _tubeCount(tubeCount),
          _colorCount(colorCount),
          _emptyTubeCount(emptyTubeCount),
          _threeColorCount(threeColorCount),
          _twoColorCount(twoColorCount),
          _oneColorCount(oneColorCount) {}

    std::int32_t level() const { return _level; }
    std::int32_t tubeCount() const { return _tubeCount; }
    std::int32_t colorCount() const { return _colorCount; }
    std::int32_t emptyTubeCount() const { return _emptyTubeCount; }
    std::int32_t threeColorCount() const { return _threeColorCount; }
    std::int32_t twoColorCount() const { return _twoColorCount; }
    std::int32_t oneColorCount() const { return _oneColorCount; }

private:
    std::int32_t _level = 0;
    std::int32_t _tubeCount = 0;
    std::int32_t _colorCount = 0;
    std::int32_t _emptyTubeCount = 0;
    std::int32_t _threeColorCount = 0;
    std::int32_t _twoColorCount = 0;
    std::int32_t _oneColorCount = 0;
};
