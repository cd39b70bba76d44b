#include "persistence/PlayerDataObject.h"

#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/AssetPath.h"

namespace {

using Json = nlohmann::ordered_json;
using Orin::Core::Architecture::WritableData::FileFormat;

const Json& Member(const Json& settings, const char* name) {
    const auto it = settings.find(name);
    if (it == settings.end()) throw std::runtime_error(std::string("missing \"") + name + "\"");
    return *it;
}

std::string Text(const Json& settings, const char* name) {
    const Json& value = Member(settings, name);
    if (!value.is_string()) {
        throw std::runtime_error(std::string("\"") + name + "\" must be a string");
    }
    return value.get<std::string>();
}

bool Flag(const Json& settings, const char* name) {
    const Json& value = Member(settings, name);
    if (!value.is_boolean()) {
        throw std::runtime_error(std::string("\"") + name + "\" must be true or false");
    }
    return value.get<bool>();
}

FileFormat Format(const Json& settings) {
    const std::string name = Text(settings, "fileFormat");
    if (name == "Binary") return FileFormat::Binary;
    if (name == "JSON") return FileFormat::JSON;
    throw std::runtime_error("\"fileFormat\" must be \"Binary\" or \"JSON\", not \"" + name + "\"");
}

PlayerDataObject::Configuration Parse(const Json& settings) {
    if (!settings.is_object()) throw std::runtime_error("the settings must be a JSON object");
    PlayerDataObject::Configuration configuration;
    PlayerDataObject::Settings& s = configuration.settings;
    s.key = Text(settings, "key");
    if (s.key.find_first_not_of(" \t\r\n") == std::string::npos) {
        throw std::runtime_error("\"key\" must not be empty");
    }
    s.standAloneKey = Text(settings, "standAloneKey");
    s.fileFormat = Format(settings);
    s.password = Text(settings, "password");
    s.encryptOnStandalone = Flag(settings, "encryptOnStandalone");
    s.encryptOnMobile = Flag(settings, "encryptOnMobile");
    s.encryptOnEditor = Flag(settings, "encryptOnEditor");
    try {
        Member(settings, "defaultData").get_to(configuration.defaultData);
    } catch (const Json::exception& error) {
        throw std::runtime_error(std::string("\"defaultData\": ") + error.what());
    }
    // The same bounds as a saved record (the load step sets the level to maxLevelReached, so
    // with -1 a new player would start below 0); the catalogue comes with SetLimits.
    if (const auto problem = configuration.defaultData.FindProblem({}))
        throw std::runtime_error("\"defaultData\": " + *problem);
    return configuration;
}

}  // namespace

PlayerDataObject::Configuration PlayerDataObject::ReadConfiguration(
    const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot open the player data settings");
    try {
        return Parse(Json::parse(in));
    } catch (const Json::parse_error& error) {
        throw std::runtime_error(file.string() + ": not valid JSON: " + error.what());
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(file.string() + ": " + error.what());
    }
}

void PlayerDataObject::ConfigureFrom(const std::filesystem::path& file) {
    Configuration configuration = ReadConfiguration(file);
    Configure(configuration.settings);
    SetDefaultData(std::move(configuration.defaultData));
}

void PlayerDataObject::ConfigureFromAssets() {
    ConfigureFrom(AssetPath(SettingsFileName));
}

void PlayerDataObject::SetLimits(const PlayerData::Limits& newLimits) {
    if (const auto problem = DefaultData().FindProblem(newLimits))
        throw std::runtime_error(std::string(SettingsFileName) + ": \"defaultData\": " + *problem);
    limits = newLimits;
}

std::optional<std::string> PlayerDataObject::CheckLoaded(const PlayerData& data) const {
    return data.FindProblem(limits);
}

std::function<bool(const PlayerData&)> PlayerDataObject::UsableCheck() const {
    return [limits = limits](const PlayerData& data) { return !data.FindProblem(limits); };
}

std::optional<std::string> PlayerDataObject::RepairLoaded(PlayerData& data) const {
    // A selected look outside the catalogue or not owned, or look 0 not owned, has a safe
    // fallback: the record keeps its progress and coins.
    const std::int32_t skin = data.CurrentTubeSkinId();
    const std::int32_t theme = data.CurrentThemeId();
    if (limits.tubeSkinCount > 0 && (skin < 0 || skin >= limits.tubeSkinCount))
        data.ChangeTubeSkinQuietly(0);
    if (limits.themeCount > 0 && (theme < 0 || theme >= limits.themeCount))
        data.ChangeThemeQuietly(0);
    const bool changed =
        data.RepairLooks() || skin != data.CurrentTubeSkinId() || theme != data.CurrentThemeId();
    if (!changed) return std::nullopt;
    return "repaired the looks (look 0 owned, the selected looks owned): skin " +
           std::to_string(skin) + " -> " + std::to_string(data.CurrentTubeSkinId()) + ", theme " +
           std::to_string(theme) + " -> " + std::to_string(data.CurrentThemeId());
}

void PlayerDataObject::OnDataLoaded(PlayerData& data) {
    Base::OnDataLoaded(data);
    const int maxLevelReached = data.MaxLevelReached();
    data.SetCurrentLevel(maxLevelReached);
    data.UpdateVersions();
    // The default record too must keep its looks owned.
    data.RepairLooks();
    // A win whose reward was not taken before the run ended is paid now, once: the launch's
    // save writes the coins with the pending amount cleared.
    rewardPaidAtLoad = data.SettlePendingReward();
}
