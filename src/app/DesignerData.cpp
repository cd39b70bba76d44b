#include "app/DesignerData.h"

#include "app/SceneSettings.h"
#include "flow/LevelGenerator.h"
#include "persistence/AssetPath.h"
#include "persistence/PlayerDataObject.h"
#include "persistence/SettingsSchemas.h"
#include "platform/services/ServiceSettingsSchemas.h"
#include "playfield/PlayfieldSettings.h"
#include "shop/ColorManager.h"
#include "shop/SkinArt.h"
#include "shop/ThemeManager.h"
#include "shop/TubeSkinManager.h"

const std::vector<DesignerData::File>& DesignerData::Files() {
    static const std::vector<File> files{
        {"app.json", SettingsSchemas::App()},
        {SceneSettings::FileName, SceneSettings::Schema()},
        {"levels.json", LevelGenerator::Schema()},
        {ColorManager::DataFileName, ColorManager::Schema()},
        {ThemeManager::DataFileName, ThemeManager::Schema()},
        {TubeSkinManager::DataFileName, TubeSkinManager::Schema()},
        {"skin_art.json", SkinArt::Schema()},
        {PlayfieldSettings::DataFileName, PlayfieldSettings::Schema()},
        {std::string(PlayerDataObject::SettingsFileName),
         SettingsSchemas::PlayerDataObject(TubeSkinManager::SkinCount, ThemeManager::ThemeCount)},
        {"save_settings.json", SettingsSchemas::SaveSettings()},
        {"remote_config_settings.json", ServiceSettingsSchemas::RemoteConfigSettings()},
        {"ads.json", ServiceSettingsSchemas::Ads()},
    };
    return files;
}

void DesignerData::Validate(const std::filesystem::path& folder) {
    for (const File& file : Files()) file.schema.ReadFile(folder / file.name);
}

void DesignerData::CheckAtStart() {
    Validate(AssetsFolder());
    SkinArt::Shared();
}
