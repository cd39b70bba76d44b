#include "flow/LevelUnlockedState.h"

#include "engine/PlayerPrefs.h"

namespace Plume {

std::string LevelUnlockedState::GetLevelStoreKey(std::int32_t id) {
    std::string key(StoreKeyTemplate);
    const std::string_view slot = "{0}";
    key.replace(key.find(slot), slot.size(), std::to_string(id));
    return key;
}

bool LevelUnlockedState::IsLevelUnlocked(std::int32_t id) {
    return store && store->GetInt(GetLevelStoreKey(id), 0) == 1;
}

void LevelUnlockedState::UnlockLevel(std::int32_t id) {
    if (!store) return;
    store->SetInt(GetLevelStoreKey(id), 1);
    store->TrySave();
}

void LevelUnlockedState::ProceedToLevel() const {
    if (IsLevelUnlocked())
        onProceedSucceeded.Dispatch();
    else
        onProceedFailed.Dispatch();
}

}  // namespace Plume
