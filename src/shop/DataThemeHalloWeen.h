// The seasonal offer's designer data (data/seasonal.json): the four combos' presentations in combo
// order and the popup's video request lock.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/DataSchema.h"
#include "shop/ChildDataThemeHalloween.h"

struct DataThemeHalloWeen {
    static constexpr const char* DataFileName = "seasonal.json";
    static constexpr int ComboCount = 4;
    // Combo k grants theme FirstThemeId + k and tube skin FirstSkinId + k.
    static constexpr int FirstThemeId = 12;
    static constexpr int FirstSkinId = 8;

    std::vector<ChildDataThemeHalloween> listDataThemeHalloweens;
    std::int32_t timeDelayLoadingADs = 5;

    static const DataSchema& Schema();
    // Throws DataFileError naming the file and the key.
    static DataThemeHalloWeen Read(const std::filesystem::path& file);
    static DataThemeHalloWeen FromJson(const nlohmann::json& doc);
    static DataThemeHalloWeen ReadFromAssets();
};
