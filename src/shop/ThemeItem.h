// A theme's cell: unlocked and selected as the record says, picturing the theme's gradient.
#pragma once

#include <cstdint>

#include "cosmetics/Theme.h"
#include "shop/ShopItem.h"

class ThemeManager;

class ThemeItem : public Cloneable<ThemeItem, ShopItem> {
public:
    Theme theme;
    std::int32_t ThemeId = 0;
    ThemeManager* themeManager = nullptr;

    bool IsUnlocked() const override;
    bool IsSelected() const override;
    ItemPicture::Picture Sprite() const override;
    void SelectThisItem() override;
    void SetThemeId(int id);

protected:
    void ListenToRecord() override;
};
