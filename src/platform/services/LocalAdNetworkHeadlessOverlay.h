// The local ad network's overlay without a screen: a scenario (or a headless run) decides what
// the player does with each ad shown.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/IAdOverlay.h"

class LocalAdNetworkHeadlessOverlay final : public IAdOverlay {
public:
    // What happens to a full-screen ad as soon as it is shown; Wait leaves it to the scenario.
    enum class Policy { Wait, CloseNow, WatchToEnd };

    explicit LocalAdNetworkHeadlessOverlay(Policy policy = Policy::Wait) : policy_(policy) {}

    void Present(std::shared_ptr<IAdOverlaySession> session) override;
    void ShowBanner(const std::string& adUnitId, bool testAd, std::function<void()> onTap) override;
    void HideBanner() override;

    void SetPolicy(Policy policy) { policy_ = policy; }

    // The full-screen ad on show, or null.
    IAdOverlaySession* Current() const { return current_.get(); }
    int Presented() const { return presented_; }
    // The player closes the ad at once (a rewarded ad earns nothing).
    void CloseNow();
    // The player watches to the end (a rewarded ad earns its reward), then closes.
    void WatchToEnd();

    bool BannerVisible() const { return bannerVisible_; }
    const std::string& BannerUnitId() const { return bannerUnitId_; }
    void TapBanner();

private:
    void Apply();

    Policy policy_;
    std::shared_ptr<IAdOverlaySession> current_;
    int presented_ = 0;
    bool bannerVisible_ = false;
    std::string bannerUnitId_;
    std::function<void()> bannerTap_;
};
