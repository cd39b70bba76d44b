#include "flow/GameBalance.h"

#include <algorithm>
#include <stdexcept>

#include "persistence/PlayerDataObject.h"

void GameBalance::TryBuildSkinUnlockLevels() {
    if (!skinUnlockLevels.empty()) return;
    std::int32_t sum = 0;
    for (const std::int32_t count : skinUnlockLevelCounts) {
        sum += count;
        skinUnlockLevels.push_back(sum);
    }
}

int GameBalance::GetTotalSkinAvailableCount(int playerLevel) {
    TryBuildSkinUnlockLevels();
    int count = 0;
    for (const std::int32_t level : skinUnlockLevels) {
        if (level > playerLevel || count >= MaxSkinAvailableCount) break;
        ++count;
    }
    return count;
}

int GameBalance::GetUnlockableSkinCount(int playerLevel) {
    const int unlocked = playerDataObject ? playerDataObject->Data().UnlockedTubeSkinCount() : 0;
    return std::max(GetTotalSkinAvailableCount(playerLevel) - unlocked, 0);
}

int GameBalance::GetNextLevelToUnlockNewSkin(int playerLevel) {
    const int count = GetTotalSkinAvailableCount(playerLevel);
    if (count > 9 || static_cast<std::size_t>(count) >= skinUnlockLevels.size()) return -1;
    return skinUnlockLevels[static_cast<std::size_t>(count)];
}

int GameBalance::GetSkinCost(int) const {
    throw std::logic_error("GameBalance::GetSkinCost is not implemented");
}
