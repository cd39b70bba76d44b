// The configured background themes; a theme id is an index into the list.
#pragma once

#include <filesystem>
#include <vector>

#include "components/SceneInstance.h"
#include "cosmetics/Theme.h"
#include "engine/Component.h"
#include "engine/DataSchema.h"

class PlayerDataObject;

class ThemeManager : public Component, public SceneInstance<ThemeManager> {
public:
    // The record whose selection is current; set by the scene assembly.
    PlayerDataObject* playerDataObject = nullptr;

    static constexpr const char* DataFileName = "themes.json";
    // Player records hold theme ids and unlock flags for exactly this many themes.
    static constexpr int ThemeCount = 16;

    std::vector<Theme> themes;

    // Throws std::out_of_range for an id outside the list.
    Theme GetTheme(int id) const;
    Theme GetCurrentTheme() const;

    // data/themes.json: 16 themes, each a picture name and two colours.
    static const DataSchema& Schema();
    static std::vector<Theme> ReadThemes(const std::filesystem::path& file);
    void LoadFromAssets();

private:
    PlayerDataObject& Record() const;
};
