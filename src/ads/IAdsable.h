// One ad network as the ad manager sees it: loading, showing, the banner, and the fallback chain.
#pragma once

#include <functional>

#include "ads/ILoadAdsable.h"
#include "ads/ILoadAndShowBannerable.h"
#include "ads/IShowAdsable.h"

class IAdsable : public ILoadAdsable, public IShowAdsable, public ILoadAndShowBannerable {
public:
    // The actions to run when this network's own interstitial or video fails to load.
    virtual void SetActionLoadAnotherAds(std::function<void()> loadInter,
                                         std::function<void()> loadVideo) = 0;
};
