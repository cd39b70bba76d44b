#include "shop/UnlockThemeButton.h"

#include "analytics/FirebaseLogEvent.h"
#include "shop/ThemeGrid.h"

bool UnlockThemeButton::Unlock() {
    if (!Shown() || !themeGrid || !themeGrid->StartUnlockingNewTheme()) return false;
    if (spentForThisDraw > 0)
        FirebaseLogEvent::LogEventEconomySpend(FirebaseLogEvent::PosUseCoin::RandomTheme,
                                               spentForThisDraw);
    return true;
}

ItemGrid* UnlockThemeButton::Grid() const {
    return themeGrid;
}
