#include "shop/ItemGrid.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/UIImage.h"
#include "puzzle/Random.h"
#include "shop/ShopShop.h"

void ItemGrid::Awake() {
    if (built) return;
    built = true;
    ShopItem* first = FirstCell();
    if (!first) return;
    items.push_back(first);
    for (GameObject* placeholder : placeholders) {
        GameObject& copy = gameObject().scene().Instantiate(first->gameObject(), placeholder);
        copy.SetLocalPosition({0, 0, 0});
        for (const auto& component : copy.Components())
            if (auto* cell = dynamic_cast<ShopItem*>(component.get())) items.push_back(cell);
    }
    for (std::size_t i = 0; i < items.size(); ++i) SetCellId(*items[i], static_cast<int>(i));
}

void ItemGrid::OnEnable() {
    ShowSeasonalCells();
    RecomputePool();
    for (ShopItem* cell : items) cell->UpdateView();
}

void ItemGrid::OnDisable() {
    // Hidden mid-draw (not torn down): the draw ends at once on its winner. The winner is in the
    // record since the draw began either way.
    if (isRunningRandom && winner && !gameObject().IsDestroyPending()) Finish(*winner);
}

void ItemGrid::ShowSeasonalCells() {
    const int granted = prefs ? prefs->GetIntWithin(keyIndexTheme, 0, SeasonalCount, 0) : 0;
    for (int j = 0; j < SeasonalCount; ++j) {
        const auto id = static_cast<std::size_t>(SeasonalFirstId() + j);
        if (id < items.size()) items[id]->gameObject().SetActive(j < granted);
    }
}

void ItemGrid::RecomputePool() {
    pool.clear();
    const int end = std::min(PoolSize(), static_cast<int>(items.size()));
    for (int id = 0; id < end; ++id)
        if (!items[static_cast<std::size_t>(id)]->IsUnlocked())
            pool.push_back(items[static_cast<std::size_t>(id)]);
    SetCounter(static_cast<std::int32_t>(pool.size()));
}

bool ItemGrid::StartUnlocking() {
    if (isRunningRandom) return false;
    RecomputePool();
    if (pool.empty()) return false;
    isRunningRandom = true;
    // The winner is decided and stored now, in the frame the coins are spent, so both reach the
    // file in one save; the flashes only show it.
    winner = DrawWinner();
    StoreLook(CellId(*winner));
    StartRoutine(UnlockNew());
    return true;
}

int ItemGrid::CellId(const ShopItem& cell) const {
    return static_cast<int>(std::find(items.begin(), items.end(), &cell) - items.begin());
}

ShopItem* ItemGrid::DrawWinner() {
    if (!WinnerMustShow()) return DrawCell();
    // Themes win only among the cells on screen; with none shown, any cell of the pool.
    std::vector<ShopItem*> shown;
    for (ShopItem* cell : pool)
        if (cell->gameObject().activeInHierarchy()) shown.push_back(cell);
    if (shown.empty()) return DrawCell();
    return shown[static_cast<std::size_t>(Random::Range(0, static_cast<int>(shown.size())))];
}

ShopItem* ItemGrid::DrawCell() {
    return pool[static_cast<std::size_t>(Random::Range(0, static_cast<int>(pool.size())))];
}

Routine ItemGrid::UnlockNew() {
    if (raycastBlockerObject) raycastBlockerObject->Show();
    SetCounter(Counter() - 1);
    if (pool.size() > 1) {
        const ShopItem* previous = nullptr;
        for (int i = 0; i < flashRadomItemCount; ++i) {
            ShopItem* cell = DrawCell();
            while (cell == previous) cell = DrawCell();
            previous = cell;
            flashLog.push_back(CellId(*cell));
            co_await cell->DoShortFlash();
        }
    }
    ShopItem& won = *winner;
    flashLog.push_back(CellId(won));
    co_await won.DoLongFlash();
    Finish(won);
}

void ItemGrid::Finish(ShopItem& won) {
    const int id = CellId(won);
    winner = nullptr;
    // A draw cut short may leave a cell mid-flash.
    for (ShopItem* cell : items)
        if (cell->animatedBackground)
            cell->animatedBackground->SetColor(cell->normalAnimatedBackgroudnColor);
    UnlockAndSelect(id);
    if (raycastBlockerObject) raycastBlockerObject->Hide();
    if (shop && shop->SetInteractableButtonRandom) shop->SetInteractableButtonRandom(IsTube());
    isRunningRandom = false;
    lastWinner = id;
    ReportUnlock(id);
    OnDrawFinished.Invoke();
}
