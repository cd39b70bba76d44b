// The campaign: the record's level, dealt afresh at every spawn with the level's colour count; a
// win moves the record on; its rewards are data/campaign.json's.
#pragma once

#include <cstdint>
#include <filesystem>

#include "engine/DataSchema.h"
#include "flow/LevelSource.h"

class LevelGenerator;

class CampaignLevels final : public LevelSource {
public:
    // Set by the assembly: the colour counts by level.
    const LevelGenerator* levelGenerator = nullptr;
    WinRewards rewards{100, 300};  // data/campaign.json

    LevelDeal NextDeal(const PlayerData& record) const override;
    // A first win of a level levels up; any win returns the player to the furthest level.
    void ApplyWin(PlayerData& record, bool isRepeatedLevel) const override;
    WinRewards Rewards() const override { return rewards; }

    // A tester's replay of an earlier level (the level setter, --level N): the record moves back
    // only below the furthest level reached, and the next spawn deals it. Negative levels are
    // ignored; answers whether the record now plays that level.
    bool ReplayLevel(PlayerData& record, std::int32_t level) const;

    // Coins are whole numbers up to a million.
    static constexpr std::int32_t MaxRewardCoins = 1'000'000;
    // data/campaign.json: {"winCoins": N, "videoCoins": N}.
    static const DataSchema& Schema();
    // Throws DataFileError naming the file and the fault.
    static WinRewards ReadRewards(const std::filesystem::path& file);
};
