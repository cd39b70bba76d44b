#include "shop/ThemeGrid.h"

#include "analytics/TimeUpdate.h"
#include "persistence/PlayerDataObject.h"
#include "shop/ShopShop.h"

std::vector<ThemeItem*> ThemeGrid::themeItems() const {
    std::vector<ThemeItem*> out;
    for (ShopItem* cell : items) out.push_back(static_cast<ThemeItem*>(cell));
    return out;
}

ShopItem* ThemeGrid::FirstCell() const {
    return firstThemeItem.empty() ? nullptr : firstThemeItem.front();
}

void ThemeGrid::SetCellId(ShopItem& cell, int id) {
    static_cast<ThemeItem&>(cell).SetThemeId(id);
}

void ThemeGrid::SetCounter(std::int32_t value) {
    if (shop) shop->SetNumLockTheme(value);
}

std::int32_t ThemeGrid::Counter() const {
    return shop ? shop->numLockTheme() : 0;
}

void ThemeGrid::StoreLook(int id) {
    PlayerDataObject* record = items.empty() ? nullptr : items.front()->playerDataObject;
    if (record) record->Data().StoreTheme(id);
}

void ThemeGrid::UnlockAndSelect(int id) {
    PlayerDataObject* record = items.empty() ? nullptr : items.front()->playerDataObject;
    if (!record) return;
    record->Data().UnlockTheme(id);
    record->Data().ChangeTheme(id);
}

void ThemeGrid::ReportUnlock(int id) {
    if (TimeUpdate* time = TimeUpdate::instance()) time->LogEventOnClickUnlockRandomTheme(id);
}
