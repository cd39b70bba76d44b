#include "shop/TubeSkinGrid.h"

#include <algorithm>

#include "analytics/TimeUpdate.h"
#include "persistence/PlayerDataObject.h"
#include "shop/ShopShop.h"

void TubeSkinGrid::Awake() {
    if (!instance_) instance_ = this;
    ItemGrid::Awake();
}

void TubeSkinGrid::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

std::vector<TubeSkinItem*> TubeSkinGrid::tubeSkinItems() const {
    std::vector<TubeSkinItem*> out;
    for (ShopItem* cell : items) out.push_back(static_cast<TubeSkinItem*>(cell));
    return out;
}

bool TubeSkinGrid::IsHaveTubeForRandom() const {
    const TubeSkinItem* first = firstTubeSkinItem.empty() ? nullptr : firstTubeSkinItem.front();
    if (!first || !first->playerDataObject) return false;
    const int cells =
        items.empty() ? static_cast<int>(placeholders.size()) + 1 : static_cast<int>(items.size());
    const int end = std::min(RandomPoolSize - 1, cells);
    for (int id = 0; id < end; ++id)
        if (!first->playerDataObject->Data().IsTubeSkinUnlocked(id)) return true;
    return false;
}

ShopItem* TubeSkinGrid::FirstCell() const {
    return firstTubeSkinItem.empty() ? nullptr : firstTubeSkinItem.front();
}

void TubeSkinGrid::SetCellId(ShopItem& cell, int id) {
    static_cast<TubeSkinItem&>(cell).SetSkinId(id);
}

void TubeSkinGrid::SetCounter(std::int32_t value) {
    if (shop) shop->SetNumLockTube(value);
}

std::int32_t TubeSkinGrid::Counter() const {
    return shop ? shop->numLockTube() : 0;
}

void TubeSkinGrid::StoreLook(int id) {
    PlayerDataObject* record = items.empty() ? nullptr : items.front()->playerDataObject;
    if (record) record->Data().StoreTubeSkin(id);
}

void TubeSkinGrid::UnlockAndSelect(int id) {
    PlayerDataObject* record = items.empty() ? nullptr : items.front()->playerDataObject;
    if (!record) return;
    record->Data().UnlockTubeSkin(id);
    record->Data().ChangeTubeSkin(id);
}

void TubeSkinGrid::ReportUnlock(int id) {
    if (TimeUpdate* time = TimeUpdate::instance()) time->LogEventOnClickUnlockRandomTube(id);
}
