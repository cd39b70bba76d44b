// What the theme and the skin grids share: the cells copied from the first one onto the
// placeholders, the seasonal cells shown one more per grant, the random pool and its counter,
// and the random unlock with its flashes (short ones over random locked cells, never the same
// cell twice in a row, then long ones on the winner) behind an input blocker.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "framework/CallbackList.h"
#include "shop/ShopItem.h"

class GameObject;
class PlayerPrefs;
class ShopShop;

class ItemGrid : public Component {
public:
    static constexpr const char* keyIndexTheme = "keyIndexTheme";
    static constexpr int SeasonalCount = 4;

    // Each draw, once its winner is unlocked and selected.
    Orin::Core::CallbackList<> OnDrawFinished;

    std::vector<GameObject*> placeholders;
    std::int32_t flashRadomItemCount = 5;
    GameObject* raycastBlockerObject = nullptr;
    // The seasonal grant count lives there; without one no seasonal cell shows.
    PlayerPrefs* prefs = nullptr;
    ShopShop* shop = nullptr;

    // Draws, unlocks and selects a random locked cell of the pool, unless a draw runs already.
    // False when no draw started: one was running or the pool was empty.
    bool StartUnlocking();
    bool IsRunningRandom() const { return isRunningRandom; }
    const std::vector<ShopItem*>& Items() const { return items; }
    const std::vector<ShopItem*>& Pool() const { return pool; }
    // Every cell flashed during the last draws (short and long), in order; tests read it.
    const std::vector<int>& FlashLog() const { return flashLog; }
    // The id the last finished draw unlocked, -1 before any.
    int LastWinner() const { return lastWinner; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual ShopItem* FirstCell() const = 0;
    virtual void SetCellId(ShopItem& cell, int id) = 0;
    // The cells past the random pool are the seasonal ones.
    virtual int PoolSize() const = 0;
    virtual int SeasonalFirstId() const = 0;
    virtual void SetCounter(std::int32_t value) = 0;
    virtual std::int32_t Counter() const = 0;
    // Owned and selected in the record without the events, when the draw begins.
    virtual void StoreLook(int id) = 0;
    // The record's unlock and selection with their events and reports, when the draw ends.
    virtual void UnlockAndSelect(int id) = 0;
    // Told to the shop when a draw ends (true for skins).
    virtual bool IsTube() const = 0;
    virtual void ReportUnlock(int id) = 0;
    // Themes wait for a winner that is on screen.
    virtual bool WinnerMustShow() const { return false; }

    std::vector<ShopItem*> items;

private:
    void RecomputePool();
    void ShowSeasonalCells();
    Routine UnlockNew();
    void Finish(ShopItem& won);
    ShopItem* DrawCell();
    ShopItem* DrawWinner();
    int CellId(const ShopItem& cell) const;

    std::vector<ShopItem*> pool;
    std::vector<int> flashLog;
    bool isRunningRandom = false;
    ShopItem* winner = nullptr;  // of the draw running
    bool built = false;
    int lastWinner = -1;
};
