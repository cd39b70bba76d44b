// The JSON form of a level that watersort-tool writes and reads.
#pragma once

#include <cstdint>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "puzzle/LevelEntry.h"

// {"levelId", "colorCount", "tubes": [{"maxInitialHeight", "layers": [[colorId, height], ...]}],
//  "additionalTubeIndexes", "attempts"}, layers bottom first.
class LevelJson {
public:
    static constexpr std::int32_t MaxColorId = 11;
    static constexpr std::size_t MaxTubes = 16;

    static nlohmann::ordered_json Write(const LevelEntry& level, std::int32_t colorCount,
                                        std::int32_t attempts);
    // Checks the shape and the model's limits: colour ids 0 to 11, whole layers of at least one
    // unit, at most four units a tube, no two adjacent layers of one colour, additional indexes
    // inside the tube list. Throws LevelJsonError naming the offending part.
    static LevelEntry Read(const nlohmann::json& json);
    static LevelEntry Parse(std::string_view text);  // also rejects malformed JSON
};

class LevelJsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
