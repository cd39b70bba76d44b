/*
 * Loads the theme list from JSON and answers themes by id. LoadFromAssets, or whoever fills the
 * list, must run before GetTheme can succeed; GetCurrentTheme takes its id from the player record.
 */
#include "cosmetics/ThemeManager.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "cosmetics/ColorJson.h"
#include "engine/AssetPath.h"
#include "persistence/PlayerDataObject.h"

Theme ThemeManager::GetTheme(int id) const {
    // On an empty list even id 0 throws.
    if (id < 0 || static_cast<std::size_t>(id) >= themes.size())
        throw std::out_of_range("theme " + std::to_string(id) + " is not configured");
    return themes[static_cast<std::size_t>(id)];
}

Theme ThemeManager::GetCurrentTheme() const {
    // Throws std::logic_error without a record and std::out_of_range when the recorded id is not
    // in the list.
    return GetTheme(Record().Data().CurrentThemeId());
}

const DataSchema& ThemeManager::Schema() {
    static const DataSchema schema{
        {"themes", DataRule::List(ThemeCount, ThemeCount)},
        {"themes[].sprite", DataRule::Text(1, 64)},
        {"themes[].top", DataRule::Colour()},
        {"themes[].bottom", DataRule::Colour()},
    };
    return schema;
}

std::vector<Theme> ThemeManager::ReadThemes(const std::filesystem::path& file) {
    const nlohmann::json doc = Schema().ReadFile(file);
    std::vector<Theme> themes;
    // File order gives the ids: the first entry becomes theme 0.
    for (const auto& item : doc.at("themes"))
        themes.push_back({item.at("sprite").get<std::string>(),
                          ColorJson::Parse(item.at("top").get<std::string>()),
                          ColorJson::Parse(item.at("bottom").get<std::string>())});
    return themes;
}

void ThemeManager::LoadFromAssets() {
    // The old list is replaced only once the read has succeeded; if it throws, themes stays as it
    // was.
    themes = ReadThemes(AssetPath(DataFileName));
}

PlayerDataObject& ThemeManager::Record() const {
    if (!playerDataObject) throw std::logic_error("ThemeManager has no player record");
    return *playerDataObject;
}
