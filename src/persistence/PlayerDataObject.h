// The writable data object that holds the player record, configured from data/.
#pragma once

#include <filesystem>
#include <string_view>

#include "persistence/PlayerData.h"
#include "persistence/WritableDataAsset.h"

// Every load resumes the player at the highest level reached and records this launch's version.
class PlayerDataObject
    : public Orin::Core::Architecture::WritableData::WritableDataAsset<PlayerData> {
public:
    using Base = Orin::Core::Architecture::WritableData::WritableDataAsset<PlayerData>;
    using Settings = Base::Settings;

    static constexpr std::string_view SettingsFileName = "player_data_object.json";

    struct Configuration {
        Settings settings;
        PlayerData defaultData;
    };

    // Reads the storage settings and the default record; a missing or malformed setting throws
    // std::runtime_error naming the file and the setting.
    static Configuration ReadConfiguration(const std::filesystem::path& file);

    void ConfigureFrom(const std::filesystem::path& file);
    // From the game's data folder (AssetPath).
    void ConfigureFromAssets();

    // The catalogue's sizes, handed in by the scene assembly before the first load: a saved
    // record whose selected theme or skin lies outside them is refused like a damaged file.
    // The default record must keep them too (std::runtime_error otherwise).
    void SetLimits(const PlayerData::Limits& newLimits);
    const PlayerData::Limits& Limits() const { return limits; }
    // The win's reward the last load found unpaid and paid into the coins (0 when none).
    double RewardPaidAtLoad() const { return rewardPaidAtLoad; }

protected:
    void OnDataLoaded(PlayerData& data) override;
    std::optional<std::string> CheckLoaded(const PlayerData& data) const override;
    std::optional<std::string> RepairLoaded(PlayerData& data) const override;
    std::function<bool(const PlayerData&)> UsableCheck() const override;

private:
    PlayerData::Limits limits;
    double rewardPaidAtLoad = 0;
};
