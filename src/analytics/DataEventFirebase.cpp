#include "analytics/DataEventFirebase.h"

#include <string_view>

#include "analytics/KeyLogEvent.h"
#include "persistence/SaveStore.h"

DataEventFirebase::DataEventFirebase(SaveStore& store, std::int64_t nowTicks) {
    using K = KeyLogEvent;
    for (std::string_view key : {K::TUTORIAL_BEGIN, K::TUTORIAL_COMPLETE, K::CAMPAIGN_FIRST_OPEN})
        if (!store.Exists(key)) store.SaveBool(key, false);
    for (std::string_view key :
         {K::RESET_TOTAL, K::UNDO_TOTAL, K::LEVE_END, K::CAMPAIGN_VIEW_AD, K::NUM_VIEW_AD,
          K::NUM_INTER_VIEW_PER_DAY, K::NUM_VIDEO_VIEW_PER_DAY, K::SHOP_UNLOCK_RANDOM_TUBE,
          K::SHOP_UNLOCK_RANDOM_THEME, K::TIME_UNTIL_UNLOCK_TUBE, K::TIME_UNTIL_UNLOCK_THEME})
        if (!store.Exists(key)) store.SaveInt(key, 0);
    if (!store.Exists(K::DAY_CAMPAIGN_AD_IN_DAY))
        store.SaveDateTime(K::DAY_CAMPAIGN_AD_IN_DAY, nowTicks);
}
