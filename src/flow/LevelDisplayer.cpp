#include "flow/LevelDisplayer.h"

#include "flow/Entry.h"
#include "persistence/PlayerDataObject.h"

std::int32_t LevelDisplayer::GetCurrentValue() {
    const Entry* entry = Entry::Instance();
    const std::int32_t level =
        entry && entry->playerDataObject ? entry->playerDataObject->Data().Level() : 0;
    return PlayerData::SaturatingAdd(PlayerData::SaturatingAdd(level, 1), levelNumberModification);
}

std::string LevelDisplayer::GetString(std::int32_t value) {
    NextLevelButton::numLevel = value;
    return levelPrefix + std::to_string(value);
}
