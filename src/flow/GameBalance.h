// Tuning values of the game's balance, and the levels at which new tube skins become available.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"

class PlayerDataObject;

// Designer data on a scene object, so the scene owns it beside the root that refers to it.
class GameBalance : public Component {
public:
    std::int32_t minGameCountToGetSkipLevel = 3;
    PlayerDataObject* playerDataObject = nullptr;
    std::int32_t minLevelToHaveObstacles = 5;
    std::int32_t freeDifficultySwitchCount = 4;
    float easyIntervalFactor = 1.0f / 3.0f;
    std::vector<std::int32_t> skinUnlockLevelCounts;
    std::vector<std::int32_t> skinUnlockLevels;  // running sums of the counts, built on first use

    static constexpr int MaxSkinAvailableCount = 10;

    void TryBuildSkinUnlockLevels();
    int GetTotalSkinAvailableCount(int playerLevel);
    int GetUnlockableSkinCount(int playerLevel);
    int GetNextLevelToUnlockNewSkin(int playerLevel);
    // Skin prices come from the shop; this was never given a rule.
    int GetSkinCost(int unlockedSkinCount) const;
};
