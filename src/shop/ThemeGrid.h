// The shop's theme grid: 16 cells, themes 0 to 11 in the random pool, 12 to 15 seasonal.
#pragma once

#include <vector>

#include "shop/ItemGrid.h"
#include "shop/ThemeItem.h"

class ThemeGrid : public ItemGrid {
public:
    static constexpr int RandomPoolSize = 12;

    // Of which the first is used: the model for every other cell.
    std::vector<ThemeItem*> firstThemeItem;

    std::vector<ThemeItem*> themeItems() const;
    bool StartUnlockingNewTheme() { return StartUnlocking(); }

protected:
    ShopItem* FirstCell() const override;
    void SetCellId(ShopItem& cell, int id) override;
    int PoolSize() const override { return RandomPoolSize; }
    int SeasonalFirstId() const override { return RandomPoolSize; }
    void SetCounter(std::int32_t value) override;
    std::int32_t Counter() const override;
    void StoreLook(int id) override;
    void UnlockAndSelect(int id) override;
    bool IsTube() const override { return false; }
    void ReportUnlock(int id) override;
    bool WinnerMustShow() const override { return true; }
};
