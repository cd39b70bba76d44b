// A paid random unlock: spends its cost and starts its tab's draw. Tappable while the balance
// reaches the cost and the tab's pool holds a locked item; a draw that cannot start gives the
// coins back.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "framework/CallbackList.h"

class ItemGrid;
class PlayerDataObject;
class ShopShop;
class UIButton;
class UIText;

class UnlockButton : public Component {
public:
    std::int32_t cost = 1000;
    UIButton* button = nullptr;
    UIText* costText = nullptr;
    bool isTube = false;  // the tube tab's button
    ShopShop* shop = nullptr;
    PlayerDataObject* playerDataObject = nullptr;

    // Told when coins went back because no draw could start (amount).
    Orin::Core::CallbackList<std::int32_t> OnRefunded;

    void HandleTap();
    void OnClickTabRandom(bool tabTube);
    // Starts the draw; false when none started (not shown, a draw running, nothing locked).
    virtual bool Unlock() = 0;
    bool Tappable() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    bool Shown() const;
    // The grid this button draws from.
    virtual ItemGrid* Grid() const = 0;
    // The spend report carries what was really spent.
    std::int32_t spentForThisDraw = 0;

private:
    void ComputeTappable(bool tabTube);
    Routine RefreshLater(bool tabTube);

    Orin::Core::Subscription coinsChanged;
    Orin::Core::Subscription drawFinished;
};
