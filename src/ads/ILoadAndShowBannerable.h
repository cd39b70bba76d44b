// A network that loads and shows the bottom banner.
#pragma once

class ILoadAndShowBannerable {
public:
    virtual ~ILoadAndShowBannerable() = default;
    virtual bool IsLoadBannerError() = 0;
    virtual void LoadBanner() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};
