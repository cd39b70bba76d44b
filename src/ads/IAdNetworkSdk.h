// What the game uses of a mobile ad network SDK: start-up, and banner, interstitial and rewarded
// ad objects. Event handlers may be called on any thread; the adapter brings them to the main one.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/IDAds.h"

// A default ad request: no targeting, no extras.
struct AdRequest {};

struct AdError {
    std::string message;
};

enum class TagForChildDirectedTreatment { Unspecified, True, False };

struct RequestConfiguration {
    TagForChildDirectedTreatment tagForChildDirectedTreatment =
        TagForChildDirectedTreatment::Unspecified;
};

// Anchored adaptive: as wide as the screen, height chosen by the network for the orientation.
enum class AdSize { Banner, AnchoredAdaptiveFullWidth };
enum class AdPosition { Top, Bottom };

class IBannerView {
public:
    struct Events {
        std::function<void()> loaded;
        std::function<void(const AdError&)> failedToLoad;
        std::function<void()> opening;  // the player tapped the banner
    };
    virtual ~IBannerView() = default;
    // Before LoadAd; replaces earlier handlers.
    virtual void SetEvents(Events events) = 0;
    // A loaded banner is displayed at once.
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // No events arrive after this.
    virtual void Destroy() = 0;
};

class IInterstitialAd {
public:
    struct Events {
        std::function<void()> loaded;
        std::function<void(const AdError&)> failedToLoad;
        std::function<void()> opening;
        std::function<void()> closed;
        std::function<void()> leavingApplication;
    };
    virtual ~IInterstitialAd() = default;
    virtual void SetEvents(Events events) = 0;
    virtual void LoadAd(const AdRequest& request) = 0;
    // Loaded and not shown yet: an interstitial shows once.
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

class IRewardedAd {
public:
    struct Reward {
        std::string type;
        double amount = 0;
    };
    struct Events {
        std::function<void()> loaded;
        std::function<void(const AdError&)> failedToLoad;
        std::function<void()> opening;
        std::function<void(const AdError&)> failedToShow;
        std::function<void(const Reward&)> userEarnedReward;
        std::function<void()> closed;
    };
    virtual ~IRewardedAd() = default;
    virtual void SetEvents(Events events) = 0;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class IAdNetworkSdk {
public:
    virtual ~IAdNetworkSdk() = default;

    // iOS: pause the app in the background while a full-screen ad shows.
    virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
    virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
    // onComplete may be called on any thread.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    // Runs the action on the main thread at the SDK's next update.
    virtual void ExecuteInUpdate(std::function<void()> action) = 0;
    // EU data-protection consent of the mediated partner network.
    virtual void SetMediationConsent(bool consent) = 0;

    virtual std::unique_ptr<IBannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                          AdPosition position) = 0;
    virtual std::unique_ptr<IInterstitialAd> CreateInterstitialAd(const std::string& adUnitId) = 0;
    virtual std::unique_ptr<IRewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;

    // The network's published test ids (application, banner, interstitial, rewarded).
    virtual IDAds PublishedTestIds() const = 0;
};
