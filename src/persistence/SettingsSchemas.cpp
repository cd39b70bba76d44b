#include "persistence/SettingsSchemas.h"

#include <cstdint>
#include <limits>
#include <string>

#include "persistence/SimpleEncryption.h"

namespace {

// Record keys and the application identifier become file and folder names.
bool IsFileName(const nlohmann::json& value) {
    const std::string& name = value.get_ref<const std::string&>();
    if (name == "." || name == ".." || name.find_first_not_of(" \t") == std::string::npos)
        return false;
    for (const unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
    return true;
}

DataRule FileName() {
    return DataRule::Text(1, 64).Where("must be usable as a file name", IsFileName);
}

DataRule Flags(int count) {
    return DataRule::List(0, static_cast<std::size_t>(count)).Optional().OrNull();
}

}  // namespace

DataSchema SettingsSchemas::PlayerDataObject(int tubeSkinCount, int themeCount) {
    constexpr std::int64_t MaxLevel = 1'000'000;
    constexpr std::int64_t MaxCount = std::numeric_limits<std::int32_t>::max();
    return DataSchema{
        {"key", FileName()},
        {"standAloneKey", FileName()},
        {"fileFormat", DataRule::OneOf({"Binary", "JSON"})},
        {"password", DataRule::Text(1, 256)},
        {"encryptOnStandalone", DataRule::Boolean()},
        {"encryptOnMobile", DataRule::Boolean()},
        {"encryptOnEditor", DataRule::Boolean()},
        {"defaultData", DataRule::Object()},
        {"defaultData.level", DataRule::Integer(0, MaxLevel)},
        {"defaultData.maxLevelReached", DataRule::Integer(0, MaxLevel)},
        {"defaultData.coins", DataRule::Number(0, 1e9)},
        {"defaultData.currentTubeSkinId", DataRule::Integer(0, tubeSkinCount - 1)},
        {"defaultData.tubeSkinStates", Flags(tubeSkinCount)},
        {"defaultData.tubeSkinStates[]", DataRule::Boolean()},
        {"defaultData.currentThemeId", DataRule::Integer(0, themeCount - 1)},
        {"defaultData.themeStates", Flags(themeCount)},
        {"defaultData.themeStates[]", DataRule::Boolean()},
        {"defaultData.availableUndoCount", DataRule::Integer(0, 1000)},
        // The rest of a record may be given too; a new player's is normally left out.
        {"defaultData.levelDifficultyChangeCount", DataRule::Integer(0, MaxCount).Optional()},
        {"defaultData.levelsHardModeCompleted", Flags(MaxLevel)},
        {"defaultData.levelsHardModeCompleted[]", DataRule::Boolean()},
        {"defaultData.lastLoadedlevel", DataRule::Integer(0, MaxLevel).Optional()},
        {"defaultData.gameCount", DataRule::Integer(0, MaxCount).Optional()},
        {"defaultData.gameCountThisLevel", DataRule::Integer(0, MaxCount).Optional()},
        {"defaultData.gameCountLastLevel", DataRule::Integer(0, MaxCount).Optional()},
        {"defaultData.lastTimeSaved",
         DataRule::Integer(-1, std::numeric_limits<std::int64_t>::max()).Optional()},
        {"defaultData.installTime",
         DataRule::Integer(-1, std::numeric_limits<std::int64_t>::max()).Optional()},
        {"defaultData.timeSpentInGame", DataRule::Number(0, 1e9).Optional()},
        {"defaultData.lastLaunchVersion", DataRule::Text(1, 32).Optional().OrNull()},
        {"defaultData.currentVersion", DataRule::Text(1, 32).Optional().OrNull()},
    };
}

const DataSchema& SettingsSchemas::SaveSettings() {
    using Orin::Core::Architecture::WritableData::SimpleEncryption;
    static const DataSchema schema{
        {"salt", DataRule::Text(SimpleEncryption::SaltLength, SimpleEncryption::SaltLength)
                     .Where("must be printable ASCII",
                            [](const nlohmann::json& value) {
                                for (const unsigned char c : value.get_ref<const std::string&>())
                                    if (c < 0x20 || c > 0x7E) return false;
                                return true;
                            })},
    };
    return schema;
}

const DataSchema& SettingsSchemas::App() {
    static const DataSchema schema{
        {"applicationIdentifier",
         DataRule::Text(1, 128).Where("must be usable as a folder name", IsFileName)},
        {"webStorePage", DataRule::Text(1, 512).Optional()},
    };
    return schema;
}
