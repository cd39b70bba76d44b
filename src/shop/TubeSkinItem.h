// A tube skin's cell: unlocked and selected as the record says, picturing the skin, a small glass
// with liquid.
#pragma once

#include <cstdint>

#include "cosmetics/TubeSkin.h"
#include "shop/ShopItem.h"

class TubeSkinManager;

class TubeSkinItem : public Cloneable<TubeSkinItem, ShopItem> {
public:
    TubeSkin tubeSkin;
    std::int32_t SkinId = 0;
    TubeSkinManager* tubeSkinManager = nullptr;

    bool IsUnlocked() const override;
    bool IsSelected() const override;
    ItemPicture::Picture Sprite() const override;
    void SelectThisItem() override;
    void SetSkinId(int id);

protected:
    void ListenToRecord() override;
};
