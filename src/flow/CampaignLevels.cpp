#include "flow/CampaignLevels.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "flow/LevelGenerator.h"
#include "persistence/PlayerData.h"

LevelDeal CampaignLevels::NextDeal(const PlayerData& record) const {
    if (!levelGenerator) throw std::logic_error("CampaignLevels needs the level generator");
    // No seed of its own: every spawn, a restart included, is a fresh deal.
    return levelGenerator->FreshDeal(record.Level());
}

void CampaignLevels::ApplyWin(PlayerData& record, bool isRepeatedLevel) const {
    if (!isRepeatedLevel) record.LevelUp();
    // A replayed older level returns the player to the furthest level reached.
    record.SetCurrentLevel(record.MaxLevelReached());
}

bool CampaignLevels::ReplayLevel(PlayerData& record, std::int32_t level) const {
    // Levels count from 0; a negative one would have no colour count.
    if (level >= 0) record.SetLevelForTest(level);
    return record.Level() == level;
}

const DataSchema& CampaignLevels::Schema() {
    static const DataSchema schema{
        {"winCoins", DataRule::Integer(0, MaxRewardCoins)},
        {"videoCoins", DataRule::Integer(0, MaxRewardCoins)},
    };
    return schema;
}

WinRewards CampaignLevels::ReadRewards(const std::filesystem::path& file) {
    const nlohmann::json document = Schema().ReadFile(file);
    return {document.at("winCoins").get<double>(), document.at("videoCoins").get<double>()};
}
