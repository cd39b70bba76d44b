#include "flow/LevelGenerator.h"

#include <fstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "flow/Entry.h"
#include "persistence/PlayerDataObject.h"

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

std::vector<std::int32_t> LevelGenerator::ReadColorCounts(const std::filesystem::path& file) {
    const auto fail = [&file](const std::string& cause) {
        return std::runtime_error(file.string() + ": " + cause);
    };
    std::ifstream in(file);
    if (!in) throw fail("cannot be read");
    nlohmann::json document;
    try {
        in >> document;
    } catch (const nlohmann::json::exception& error) {
        throw fail(error.what());
    }
    const auto it = document.is_object() ? document.find("colorCountByLevels") : document.end();
    if (it == document.end() || !it->is_array()) {
        throw fail("\"colorCountByLevels\" must be a list of colour counts");
    }
    if (it->empty()) throw fail("\"colorCountByLevels\" must hold at least one entry");
    std::vector<std::int32_t> counts;
    for (const nlohmann::json& value : *it) {
        if (!value.is_number_integer() || value.get<std::int64_t>() < 1 ||
            value.get<std::int64_t>() > 12) {
            throw fail("every colour count must be a whole number from 1 to 12, not " +
                       value.dump());
        }
        counts.push_back(value.get<std::int32_t>());
    }
    return counts;
}
