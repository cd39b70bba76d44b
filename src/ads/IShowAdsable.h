// A network that reports readiness and shows interstitials and rewarded videos with callbacks.
#pragma once

#include <functional>

class IShowAdsable {
public:
    using Action = std::function<void()>;

    virtual ~IShowAdsable() = default;
    virtual bool IsInter() = 0;
    virtual void ShowInter() = 0;
    virtual void ShowInter(Action closeInter) = 0;
    virtual void ShowInter(Action openInter, Action closeInter) = 0;
    virtual bool IsVideo() = 0;
    virtual void ShowVideo() = 0;
    virtual void ShowVideo(Action rewarded) = 0;
    virtual void ShowVideo(Action closeVideo, Action rewarded) = 0;
    virtual void ShowVideo(Action openVideo, Action closeVideo, Action rewarded) = 0;
};
