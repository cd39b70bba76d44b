#include "app/DesignerData.h"

#include "app/PlayScreenLayout.h"
#include "app/SceneSettings.h"
#include "flow/LevelGenerator.h"
#include "engine/AssetPath.h"
#include "engine/Feel.h"
#include "persistence/PlayerDataObject.h"
#include "persistence/SettingsSchemas.h"
#include "platform/services/ServiceSettingsSchemas.h"
#include "playfield/layout/PlayfieldSettings.h"
#include "cosmetics/ColorManager.h"
#include "cosmetics/SkinArt.h"
#include "cosmetics/ThemeManager.h"
#include "cosmetics/TubeSkinManager.h"

namespace {

// Files whose readers fall back or check their own entries; the start checks their shape.
const DataSchema& TextsSchema() {
    static const DataSchema schema{{"*", DataRule::Text(1, 500)}};
    return schema;
}

const DataSchema& AnalyticsSchema() {
    static const DataSchema schema{{"maxFileBytes", DataRule::Integer(4096, 1LL << 30)}};
    return schema;
}

// The play screen's reader checks every value itself; the schema names its sections and runs it.
const DataSchema& PlayScreenSchema() {
    static const DataSchema schema{
        {
            {"referenceResolution", DataRule::List(2, 2)},
            {"colors", DataRule::Object()},
            {"button", DataRule::Object()},
            {"badge", DataRule::Object()},
            {"topBar", DataRule::Object()},
            {"bottomBar", DataRule::Object()},
            {"settings", DataRule::Object()},
            {"winCard", DataRule::Object()},
            {"saveNotice", DataRule::Object()},
        },
        [](const nlohmann::json& doc) { PlayScreenLayout::FromJson(doc); }};
    return schema;
}

const DataSchema& RemoteConfigRangesSchema() {
    static const DataSchema schema{
        {"*", DataRule::Object()},
        {"*.min", DataRule::Number(-1e9, 1e9)},
        {"*.max", DataRule::Number(-1e9, 1e9)},
    };
    return schema;
}

}  // namespace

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
        {"texts.json", TextsSchema()},
        {"analytics.json", AnalyticsSchema()},
        {"remote_config_ranges.json", RemoteConfigRangesSchema()},
        {"play_screen.json", PlayScreenSchema()},
        {FeelSettings::DataFileName, FeelSettings::Schema()},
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
