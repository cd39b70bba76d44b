#include "shop/UnlockTubeButton.h"

#include "analytics/FirebaseLogEvent.h"
#include "shop/TubeSkinGrid.h"

bool UnlockTubeButton::Unlock() {
    if (!Shown() || !tubeSkinGrid || !tubeSkinGrid->StartUnlockingNewSkin()) return false;
    // A free skin spends nothing, so it reports no spend.
    if (spentForThisDraw > 0)
        FirebaseLogEvent::LogEventEconomySpend(FirebaseLogEvent::PosUseCoin::RandomTube,
                                               spentForThisDraw);
    return true;
}

ItemGrid* UnlockTubeButton::Grid() const {
    return tubeSkinGrid;
}
