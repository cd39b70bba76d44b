// A network that can be asked to load an interstitial or a rewarded video.
#pragma once

class ILoadAdsable {
public:
    virtual ~ILoadAdsable() = default;
    virtual void LoadInter() = 0;
    virtual void LoadVideo() = 0;
};
