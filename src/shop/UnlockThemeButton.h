// The theme tab's paid random unlock.
#pragma once

#include "shop/UnlockButton.h"

class ThemeGrid;

class UnlockThemeButton : public UnlockButton {
public:
    ThemeGrid* themeGrid = nullptr;

    bool Unlock() override;

protected:
    ItemGrid* Grid() const override;
};
