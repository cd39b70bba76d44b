// The local ad network's ads as the window shows them: it keeps the full-screen ad on show and
// the banner's state, counts the time an ad has been up, and carries out the player's taps. The
// play screen's AdOverlayViewPanel draws it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/IAdOverlay.h"

class AdOverlayView final : public IAdOverlay {
public:
    void Present(std::shared_ptr<IAdOverlaySession> session) override;
    void ShowBanner(const std::string& adUnitId, bool testAd, std::function<void()> onTap) override;
    void HideBanner() override;

    // The full-screen ad still open, or null.
    IAdOverlaySession* Current() const;
    // Time passes for the ad on show; a rewarded ad reaches its end when its countdown has run.
    void Advance(float seconds);
    float ShownFor() const { return shownFor_; }
    // Seconds left of the interstitial's wait for its close button, or of the reward's countdown.
    float Remaining() const;
    // An interstitial can be closed once its wait is over; a rewarded ad at any time (early, it
    // earns nothing).
    bool CanClose() const;
    void CloseCurrent();

    bool BannerVisible() const { return bannerVisible_; }
    bool BannerIsTest() const { return bannerTest_; }
    void TapBanner();

private:
    std::shared_ptr<IAdOverlaySession> session_;
    float shownFor_ = 0;
    bool endReached_ = false;
    bool bannerVisible_ = false;
    bool bannerTest_ = false;
    std::function<void()> bannerTap_;
};
