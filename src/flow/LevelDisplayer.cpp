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
    return shownTitle.empty() ? levelPrefix + std::to_string(value) : shownTitle;
}

void LevelDisplayer::Update() {
    std::string title = specialTitle ? specialTitle() : std::string();
    if (title == shownTitle) {
        ValueDisplayerUnified::Update();
        return;
    }
    // The level number may be the same: the title alone changed.
    shownTitle = std::move(title);
    lastValue = GetCurrentValue();
    Display(lastValue);
}
