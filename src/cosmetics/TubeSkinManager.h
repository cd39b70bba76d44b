// The configured tube skins; a skin id is an index into the list.
#pragma once

#include <filesystem>
#include <vector>

#include "components/SceneInstance.h"
#include "cosmetics/TubeSkin.h"
#include "engine/Component.h"
#include "engine/DataSchema.h"

class PlayerDataObject;

class TubeSkinManager : public Component, public SceneInstance<TubeSkinManager> {
public:
    // The record whose selection is current; set by the scene assembly.
    PlayerDataObject* playerDataObject = nullptr;

    static constexpr const char* DataFileName = "tube_skins.json";
    // Player records hold skin ids and unlock flags for exactly this many skins.
    static constexpr int SkinCount = 12;

    std::vector<TubeSkin> tubeSkins;

    // Throws std::out_of_range for an id outside the list.
    TubeSkin GetSkin(int id) const;
    // The skin the player record has selected.
    TubeSkin GetCurrentSkin() const;

    // data/tube_skins.json: 12 skins, their picture names and glass sizes in world units.
    static const DataSchema& Schema();
    // Reads the list from a JSON file; a missing or malformed file throws std::runtime_error
    // naming the file.
    static std::vector<TubeSkin> ReadSkins(const std::filesystem::path& file);
    void LoadFromAssets();

private:
    PlayerDataObject& Record() const;
};
