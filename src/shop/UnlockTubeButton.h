// The tube tab's paid random unlock; also the free random skin of ten wins, which the assembly
// connects to the rating prompt's shop shortcut.
#pragma once

#include "shop/UnlockButton.h"

class TubeSkinGrid;

class UnlockTubeButton : public UnlockButton {
public:
    TubeSkinGrid* tubeSkinGrid = nullptr;

    bool Unlock() override;

protected:
    ItemGrid* Grid() const override;
};
