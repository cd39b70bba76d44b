#include "cosmetics/TubeSkinManager.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/AssetPath.h"
#include "persistence/PlayerDataObject.h"

TubeSkin TubeSkinManager::GetSkin(int id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= tubeSkins.size())
        throw std::out_of_range("tube skin " + std::to_string(id) + " is not configured");
    return tubeSkins[static_cast<std::size_t>(id)];
}

TubeSkin TubeSkinManager::GetCurrentSkin() const {
    return GetSkin(Record().Data().CurrentTubeSkinId());
}

std::vector<TubeSkin> TubeSkinManager::ReadSkins(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    try {
        const nlohmann::json doc = nlohmann::json::parse(in);
        std::vector<TubeSkin> skins;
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
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

void TubeSkinManager::LoadFromAssets() {
    tubeSkins = ReadSkins(AssetPath(DataFileName));
}

PlayerDataObject& TubeSkinManager::Record() const {
    if (!playerDataObject) throw std::logic_error("TubeSkinManager has no player record");
    return *playerDataObject;
}
