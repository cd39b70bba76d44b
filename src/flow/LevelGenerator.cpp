#include "flow/LevelGenerator.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "flow/Entry.h"
#include "persistence/PlayerDataObject.h"
#include "cosmetics/ColorManager.h"

std::int32_t LevelGenerator::GetColorCount(std::int32_t level) const {
    if (colorCountByLevels.empty()) throw std::logic_error("LevelGenerator has no colour counts");
    if (level < 0)
        throw std::out_of_range("level " + std::to_string(level) + " has no colour count");
    const auto index = static_cast<std::size_t>(level);
    return index < colorCountByLevels.size() ? colorCountByLevels[index]
                                             : colorCountByLevels.back();
}

std::shared_ptr<LevelEntry> LevelGenerator::GetLevelEntry(std::int32_t level,
                                                          bool /*tryLastLoadedLevel*/,
                                                          bool& isRepeatedLevel) const {
    isRepeatedLevel = false;
    // The constructor deals attempts until one is accepted.
    return std::make_shared<LevelEntry>(level, GetColorCount(level));
}

std::shared_ptr<LevelEntry> LevelGenerator::GetLevelEntryForCurrentLevel(
    bool& isRepeatedLevel) const {
    Entry* entry = Entry::Instance();
    if (!entry || !entry->playerDataObject) {
        throw std::logic_error("LevelGenerator needs the scene root and its player record");
    }
    return GetLevelEntry(entry->playerDataObject->Data().Level(), false, isRepeatedLevel);
}

const DataSchema& LevelGenerator::Schema() {
    static const DataSchema schema{
        {"colorCountByLevels", DataRule::List(1, MaxLevelEntries)},
        {"colorCountByLevels[]", DataRule::Integer(1, ColorManager::PaletteSize)},
    };
    return schema;
}

std::vector<std::int32_t> LevelGenerator::ReadColorCounts(const std::filesystem::path& file) {
    const nlohmann::json document = Schema().ReadFile(file);
    std::vector<std::int32_t> counts;
    for (const nlohmann::json& value : document.at("colorCountByLevels"))
        counts.push_back(value.get<std::int32_t>());
    return counts;
}
