// Maps a level number to a colour count and deals a fresh layout for it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/DataSchema.h"
#include "puzzle/LevelEntry.h"

class LevelGenerator : public Component {
public:
    // Entry i is the colour count of level i; later levels use the last entry.
    std::vector<std::int32_t> colorCountByLevels;

    std::int32_t GetColorCount(std::int32_t level) const;
    std::shared_ptr<LevelEntry> GetLevelEntry(std::int32_t level, bool tryLastLoadedLevel,
                                              bool& isRepeatedLevel) const;
    // For the player record's current level.
    std::shared_ptr<LevelEntry> GetLevelEntryForCurrentLevel(bool& isRepeatedLevel) const;

    // Longer lists are a slip in the file, not a plan: later levels use the last entry anyway.
    static constexpr std::size_t MaxLevelEntries = 1000;

    // data/levels.json: every entry from 1 to the palette size (12), at least one.
    static const DataSchema& Schema();
    // The list from a levels file: {"colorCountByLevels": [...]}. Throws std::runtime_error
    // (a DataFileError for a broken rule) naming the file and the fault.
    static std::vector<std::int32_t> ReadColorCounts(const std::filesystem::path& file);
};
