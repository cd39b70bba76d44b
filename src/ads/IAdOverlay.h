// Where a local ad network shows its ads: a full-screen card or video, and the bottom banner.
// The screen draws it; headless, a scenario drives it. All calls on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

// One full-screen ad on show, as the overlay sees it. The overlay reports what the player does;
// each report after the ad has closed is ignored.
class IAdOverlaySession {
public:
    enum class Kind { Interstitial, Rewarded };

    virtual ~IAdOverlaySession() = default;
    virtual Kind AdKind() const = 0;
    virtual const std::string& AdUnitId() const = 0;
    virtual bool IsTestAd() const = 0;
    // Interstitial: seconds before the close button appears. Rewarded: length of the countdown.
    virtual float Seconds() const = 0;
    // Rewarded: the countdown reached its end; the reward is earned (once).
    virtual void ReachedEnd() = 0;
    // The player closed the ad; a rewarded ad closed before its end earns nothing.
    virtual void Close() = 0;
    virtual bool Closed() const = 0;
};

class IAdOverlay {
public:
    virtual ~IAdOverlay() = default;
    // Covers the screen with the ad until the session is closed.
    virtual void Present(std::shared_ptr<IAdOverlaySession> session) = 0;
    // The bottom strip; onTap reports a tap that opens the advertiser's page.
    virtual void ShowBanner(const std::string& adUnitId, bool testAd,
                            std::function<void()> onTap) = 0;
    virtual void HideBanner() = 0;
};
