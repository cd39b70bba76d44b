#include "shop/UnlockButton.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/UIText.h"
#include "framework/OrinLog.h"
#include "persistence/PlayerDataObject.h"
#include "shop/ItemGrid.h"
#include "shop/ShopShop.h"

void UnlockButton::OnEnable() {
    if (costText) costText->text = std::to_string(cost);
    ComputeTappable(isTube);
    coinsChanged = PlayerData::OnCoinsChanged.Subscribe([this] { ComputeTappable(isTube); });
    // The shop's refresh hook is held by one button only; each also hears its own grid's draws,
    // so a draw that empties the pool leaves its button untappable.
    if (ItemGrid* grid = Grid())
        drawFinished = grid->OnDrawFinished.Subscribe([this] { OnClickTabRandom(isTube); });
}

void UnlockButton::OnDisable() {
    coinsChanged.Reset();
    drawFinished.Reset();
}

void UnlockButton::Start() {
    // The last button to start holds the shop's refresh hook.
    if (shop)
        shop->SetInteractableButtonRandom = [this](bool tabTube) { OnClickTabRandom(tabTube); };
}

bool UnlockButton::Shown() const {
    return gameObject().activeInHierarchy();
}

bool UnlockButton::Tappable() const {
    return button && button->interactable;
}

void UnlockButton::ComputeTappable(bool tabTube) {
    if (!Shown() || !button) return;
    const double coins = playerDataObject ? playerDataObject->Data().Coins() : 0;
    const std::int32_t locked = shop ? (tabTube ? shop->numLockTube() : shop->numLockTheme()) : 0;
    button->interactable = coins >= cost && locked > 0;
}

void UnlockButton::OnClickTabRandom(bool tabTube) {
    if (Shown()) StartRoutine(RefreshLater(tabTube));
}

Routine UnlockButton::RefreshLater(bool tabTube) {
    co_await WaitSeconds{0.2f};
    ComputeTappable(tabTube);
}

void UnlockButton::HandleTap() {
    if (!button || !isActiveAndEnabled() || !button->interactable || !playerDataObject) return;
    PlayerData& record = playerDataObject->Data();
    if (!record.SpendCoins(cost)) return;
    spentForThisDraw = cost;
    const bool started = Unlock();
    spentForThisDraw = 0;
    if (started) return;
    // Nothing was drawn for these coins: they go back.
    record.AddCoins(cost);
    Orin::Core::OrinLog::LogWarning("shop: nothing left to draw; " + std::to_string(cost) +
                                    " coins given back");
    OnRefunded.Invoke(cost);
}
