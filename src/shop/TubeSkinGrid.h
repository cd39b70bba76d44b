// The shop's skin grid: 12 cells, skins 0 to 7 in the random pool, 8 to 11 seasonal.
#pragma once

#include <vector>

#include "framework/RunContext.h"
#include "shop/ItemGrid.h"
#include "shop/TubeSkinItem.h"

class TubeSkinGrid;
// What TubeSkinGrid keeps for the whole run, in the run context.
struct TubeSkinGridRun {
    TubeSkinGrid* instance_ = nullptr;
};

class TubeSkinGrid : public ItemGrid {
public:
    static constexpr int RandomPoolSize = 8;

    // The first grid to wake.
    static TubeSkinGrid* instance() { return instance_; }

    std::vector<TubeSkinItem*> firstTubeSkinItem;

    std::vector<TubeSkinItem*> tubeSkinItems() const;
    bool StartUnlockingNewSkin() { return StartUnlocking(); }
    // One of the skins 0 to 6 is still locked (one fewer than the pool): the win screen's gift
    // bar leads to a free skin only then. Read from the record before the grid was first shown.
    bool IsHaveTubeForRandom() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    ShopItem* FirstCell() const override;
    void SetCellId(ShopItem& cell, int id) override;
    int PoolSize() const override { return RandomPoolSize; }
    int SeasonalFirstId() const override { return RandomPoolSize; }
    void SetCounter(std::int32_t value) override;
    std::int32_t Counter() const override;
    void StoreLook(int id) override;
    void UnlockAndSelect(int id) override;
    bool IsTube() const override { return true; }
    void ReportUnlock(int id) override;

private:
    static constexpr Orin::Core::RunValue<&TubeSkinGridRun::instance_> instance_{};
};
