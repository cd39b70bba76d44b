// The configured background themes; a theme id is an index into the list.
#pragma once

#include <filesystem>
#include <vector>

#include "engine/Component.h"
#include "shop/Theme.h"

class ThemeManager : public Component {
public:
    static constexpr const char* DataFileName = "themes.json";

    std::vector<Theme> themes;

    // Throws std::out_of_range for an id outside the list.
    Theme GetTheme(int id) const;
    Theme GetCurrentTheme() const;

    static std::vector<Theme> ReadThemes(const std::filesystem::path& file);
    void LoadFromAssets();
};
