#include "app/DesignerData.h"

#include <fstream>

#include "app/HintControls.h"
#include "app/IconArt.h"
#include "app/PlayScreenLayout.h"
#include "app/SceneSettings.h"
#include "app/screens/OfferAndConsentScreens.h"
#include "app/screens/ScreenTexts.h"
#include "app/screens/ShopScreen.h"
#include "app/screens/WinScreen.h"
#include "cosmetics/ColorManager.h"
#include "cosmetics/SkinArt.h"
#include "cosmetics/ThemeManager.h"
#include "cosmetics/TubeSkinManager.h"
#include "engine/AssetPath.h"
#include "engine/Feel.h"
#include "engine/Languages.h"
#include "engine/TextCatalog.h"
#include "flow/CampaignLevels.h"
#include "flow/DailyPuzzle.h"
#include "flow/LevelGenerator.h"
#include "flow/PourStars.h"
#include "flow/TextCipher.h"
#include "persistence/PlayerDataObject.h"
#include "persistence/SettingsSchemas.h"
#include "platform/services/ServiceSettingsSchemas.h"
#include "playfield/layout/PlayfieldSettings.h"
#include "shop/DataThemeHalloWeen.h"

namespace {

// Files whose readers fall back or check their own entries; the start checks their shape.
// The screens look their texts up when they are built; a lost one is refused at the start.
void RequireScreenTexts(const nlohmann::json& doc) {
    for (const std::string_view id : ScreenTexts::Required)
        if (!doc.contains(id))
            throw DataFileError("texts.json", std::string(id), "is missing; a screen reads it");
}

// A text is a string, or an object of English's plural forms (each a string).
bool IsEnglishText(const nlohmann::json& text) {
    const auto fits = [](const nlohmann::json& t) {
        return t.is_string() && !t.get_ref<const std::string&>().empty() &&
               t.get_ref<const std::string&>().size() <= 500;
    };
    if (!text.is_object()) return fits(text);
    if (!text.contains("other")) return false;
    for (const auto& [category, form] : text.items())
        if ((category != "one" && category != "other") || !fits(form)) return false;
    return true;
}

const DataSchema& TextsSchema() {
    static const DataSchema schema{
        {{"*", DataRule::CheckedByReader().Where(
                   "must be a text of 1 to 500 characters, or such texts by plural form "
                   "(\"one\", \"other\")",
                   IsEnglishText)}},
        RequireScreenTexts};
    return schema;
}

// Every language's file keeps to the rules of a translation (TextCatalog says which).
void CheckTranslations(const std::filesystem::path& folder) {
    for (const Language& language : Languages::All()) {
        const auto file = TextCatalog::FileOf(folder, language);
        try {
            TextCatalog::Read(TextCatalog::FileOf(folder, Languages::All().front()), file,
                              language);
        } catch (const std::runtime_error& error) {
            // The catalogue names the file by its full path; the start names it as data/ does.
            std::string rule = error.what();
            for (const auto& named : {file, TextCatalog::FileOf(folder, Languages::All().front())})
                if (rule.rfind(named.string() + ": ", 0) == 0)
                    rule.erase(0, named.string().size() + 2);
            throw DataFileError(file.lexically_relative(folder).generic_string(), "", rule);
        }
    }
}

const DataSchema& AnalyticsSchema() {
    static const DataSchema schema{{"maxFileBytes", DataRule::Integer(4096, 1LL << 30)}};
    return schema;
}

// The play screen's reader checks every value itself, and refuses a key it does not read; the
// schema names its sections and runs it.
const DataSchema& PlayScreenSchema() {
    static const DataSchema schema{
        {
            {"referenceResolution", DataRule::List(2, 2)},
            {"colors", DataRule::Object()},
            {"colors.*", DataRule::CheckedByReader()},
            {"button", DataRule::Object()},
            {"button.*", DataRule::CheckedByReader()},
            {"badge", DataRule::Object()},
            {"badge.*", DataRule::CheckedByReader()},
            {"topBar", DataRule::Object()},
            {"topBar.*", DataRule::CheckedByReader()},
            {"bottomBar", DataRule::Object()},
            {"bottomBar.*", DataRule::CheckedByReader()},
            {"settings", DataRule::Object()},
            {"settings.*", DataRule::CheckedByReader()},
            {"saveNotice", DataRule::Object()},
            {"saveNotice.*", DataRule::CheckedByReader()},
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

// What the seasonal offer and the tips name in other files: their texts, and the pictures of the
// theme and skin each combo grants (a popup that showed one set and granted another would lie).
void CheckNamesAcrossFiles(const std::filesystem::path& folder) {
    const auto read = [&folder](const std::string& name) {
        return nlohmann::json::parse(std::ifstream(folder / name));
    };
    const nlohmann::json texts = read("texts.json");
    const nlohmann::json themes = read(ThemeManager::DataFileName)["themes"];
    const nlohmann::json skins = read(TubeSkinManager::DataFileName)["tubeSkins"];
    const auto requireText = [&texts](const char* file, const std::string& key,
                                      const nlohmann::json& id) {
        if (!texts.contains(id.get<std::string>()))
            throw DataFileError(file, key,
                                "names the text " + id.dump() + ", which texts.json lacks");
    };
    const nlohmann::json seasonal = read(DataThemeHalloWeen::DataFileName);
    const nlohmann::json& combos = seasonal["listDataThemeHalloweens"];
    for (std::size_t k = 0; k < combos.size(); ++k) {
        const std::string at = "listDataThemeHalloweens[" + std::to_string(k) + "].";
        const nlohmann::json& combo = combos[k];
        requireText(DataThemeHalloWeen::DataFileName, at + "nameTube", combo["nameTube"]);
        requireText(DataThemeHalloWeen::DataFileName, at + "nameBg", combo["nameBg"]);
        const std::size_t theme = DataThemeHalloWeen::FirstThemeId + k;
        const std::size_t skin = DataThemeHalloWeen::FirstSkinId + k;
        if (combo["spriteBg"] != themes[theme]["sprite"])
            throw DataFileError(DataThemeHalloWeen::DataFileName, at + "spriteBg",
                                "must be theme " + std::to_string(theme) + "'s picture " +
                                    themes[theme]["sprite"].dump() + ", the theme it grants");
        if (combo["spirteTube"] != skins[skin]["shopView"])
            throw DataFileError(DataThemeHalloWeen::DataFileName, at + "spirteTube",
                                "must be skin " + std::to_string(skin) + "'s shop picture " +
                                    skins[skin]["shopView"].dump() + ", the skin it grants");
    }
    const nlohmann::json tips = read(OfferAndConsentScreens::Tips::DataFileName);
    for (std::size_t i = 0; i < tips["labels"].size(); ++i)
        requireText(OfferAndConsentScreens::Tips::DataFileName, "labels[" + std::to_string(i) + "]",
                    tips["labels"][i]);
}

}  // namespace

const std::vector<DesignerData::File>& DesignerData::Files() {
    static const std::vector<File> files{
        {"app.json", SettingsSchemas::App()},
        {SceneSettings::FileName, SceneSettings::Schema()},
        {"levels.json", LevelGenerator::Schema()},
        {"campaign.json", CampaignLevels::Schema()},
        {DailyPuzzle::Settings::DataFileName, DailyPuzzle::Settings::Schema()},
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
        {WinScreen::Settings::DataFileName, WinScreen::Settings::Schema()},
        {PourStars::Settings::DataFileName, PourStars::Settings::Schema()},
        {ShopScreen::Settings::DataFileName, ShopScreen::Settings::Schema()},
        {std::string(TextCipher::FileName), TextCipher::Schema()},
        {HintControls::DataFileName, HintControls::Look::Schema()},
        {FeelSettings::DataFileName, FeelSettings::Schema()},
        {DataThemeHalloWeen::DataFileName, DataThemeHalloWeen::Schema()},
        {OfferAndConsentScreens::Tips::DataFileName, OfferAndConsentScreens::Tips::Schema()},
    };
    return files;
}

void DesignerData::Validate(const std::filesystem::path& folder) {
    for (const File& file : Files()) file.schema.ReadFile(folder / file.name);
    CheckNamesAcrossFiles(folder);
    CheckTranslations(folder);
    IconArt::ReadFrom(folder / IconArt::Folder);
}

void DesignerData::CheckAtStart() {
    Validate(AssetsFolder());
    SkinArt::Shared();
    IconArt::Shared();
}
