/*
 * Loads the tube skins from JSON and answers them by id, as copies. ReadSkins checks the file
 * against Schema and converts it, LoadFromAssets stores the result, and GetCurrentSkin joins that
 * list with the id held by the player record. Both the list and the record must therefore be in
 * place before the current skin is asked for.
 */
#include "cosmetics/TubeSkinManager.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/AssetPath.h"
#include "persistence/PlayerDataObject.h"

TubeSkin TubeSkinManager::GetSkin(int id) const {
    // With the full list of 12, ids 0 to 11 pass; before loading, every id throws.
    if (id < 0 || static_cast<std::size_t>(id) >= tubeSkins.size())
        throw std::out_of_range("tube skin " + std::to_string(id) + " is not configured");
    return tubeSkins[static_cast<std::size_t>(id)];
}

TubeSkin TubeSkinManager::GetCurrentSkin() const {
    return GetSkin(Record().Data().CurrentTubeSkinId());
}

const DataSchema& TubeSkinManager::Schema() {
    // A glass fits a playfield about 8 units wide and 15 high beside its neighbours, and stands
    // taller than the layout's top piece (at most 1 unit).
    static const DataSchema schema{
        {"tubeSkins", DataRule::List(SkinCount, SkinCount)},
        {"tubeSkins[].normalView", DataRule::Text(1, 64)},
        {"tubeSkins[].mask", DataRule::Text(1, 64)},
        {"tubeSkins[].fullView", DataRule::Text(1, 64)},
        {"tubeSkins[].shopView", DataRule::Text(1, 64)},
        {"tubeSkins[].width", DataRule::Number(0.3, 2)},
        {"tubeSkins[].height", DataRule::Number(2, 8)},
    };
    return schema;
}

std::vector<TubeSkin> TubeSkinManager::ReadSkins(const std::filesystem::path& file) {
    const nlohmann::json doc = Schema().ReadFile(file);
    std::vector<TubeSkin> skins;
    // Position in the file becomes the skin id, so reordering entries changes which skin a
    // recorded id selects.
    for (const auto& item : doc.at("tubeSkins")) {
        TubeSkin skin;
        skin.normalView = item.at("normalView").get<std::string>();
        skin.mask = item.at("mask").get<std::string>();
        skin.fullView = item.at("fullView").get<std::string>();
        skin.shopView = item.at("shopView").get<std::string>();
        skin.width = item.at("width").get<float>();
        skin.height = item.at("height").get<float>();
        skins.push_back(std::move(skin));
    }
    return skins;
}

void TubeSkinManager::LoadFromAssets() {
    // A read that throws leaves the previous list untouched.
    tubeSkins = ReadSkins(AssetPath(DataFileName));
}

PlayerDataObject& TubeSkinManager::Record() const {
    // Turns a forgotten assignment into a clear error instead of a null dereference.
    if (!playerDataObject) throw std::logic_error("TubeSkinManager has no player record");
    return *playerDataObject;
}
