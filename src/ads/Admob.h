// Adapts one ad network SDK to the ad interfaces: loads, readiness, shows with the manager's
// callbacks, reloads after each close, and the ad analytics. Every SDK callback is re-posted to
// the main thread before any game code runs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "ads/IAdNetworkSdk.h"
#include "ads/IAdsable.h"
#include "ads/IDAds.h"
#include "analytics/NameAds.h"

class Admob final : public IAdsable {
public:
    using Action = std::function<void()>;
    // Hands an action to the main thread; callable from any thread.
    using PostToMainThread = std::function<void(Action)>;

    // The one the ad manager uses: reloads after each close are this adapter's own loads.
    Admob(bool isTestAds, IDAds idAds, int nameAdmob, IAdNetworkSdk& sdk, PostToMainThread post);
    Admob(IDAds idAds, bool isTestAds, int nameAdmob, Action callbackInter, Action callbackVideo,
          IAdNetworkSdk& sdk, PostToMainThread post);
    ~Admob() override;
    Admob(const Admob&) = delete;
    Admob& operator=(const Admob&) = delete;

    // The network's published test ids.
    static IDAds IdTest(const IAdNetworkSdk& sdk) { return sdk.PublishedTestIds(); }
    static AdRequest CreateAdRequest() { return {}; }

    void InitAdsAdmob();

    void SetActionLoadAnotherAds(Action loadInter, Action loadVideo) override;
    void LoadInter() override;
    void LoadVideo() override;
    bool IsInter() override;
    void ShowInter() override;
    void ShowInter(Action closeInter) override;
    void ShowInter(Action openInter, Action closeInter) override;
    bool IsVideo() override;
    void ShowVideo() override;
    void ShowVideo(Action rewarded) override;
    void ShowVideo(Action closeVideo, Action rewarded) override;
    void ShowVideo(Action openVideo, Action closeVideo, Action rewarded) override;
    bool IsLoadBannerError() override { return false; }
    void LoadBanner() override;
    void ShowBanner() override;
    void HideBanner() override;

    const IDAds& Ids() const { return _idAds; }
    NameAds NameInter() const { return _nameInter; }
    NameAds NameVideo() const { return _nameVideo; }

private:
    // Which SDK object an event belongs to. Repeats of an event the object already delivered
    // run nothing, nor do events of a destroyed (replaced) banner or interstitial. A replaced
    // rewarded video is only dropped, so its reward and close still run the handlers.
    enum class Format : std::uint8_t { Banner, Interstitial, Rewarded };
    struct Ticket {
        Format format;
        std::uint64_t generation;
        std::shared_ptr<std::uint32_t> delivered;  // the object's delivered events, main thread
    };
    struct Alive {};

    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    void HandleInitCompleteAction();

    // Posts the handler of an SDK event; on the main thread it runs only if the event is still
    // due. onceBit 0 means the event may repeat (banner taps).
    using EventPoster = std::function<void(std::uint32_t onceBit, void (Admob::*handler)())>;
    Ticket NewTicket(Format format);
    EventPoster PosterFor(Ticket ticket);
    bool Claim(const Ticket& ticket, std::uint32_t onceBit);

    void HandleAdLoaded();
    void HandleAdFailedToLoad();
    void HandleAdOpened();
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad();
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad();
    void HandleRewardedAdOpening();
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();

    IAdNetworkSdk* sdk_;
    PostToMainThread post_;
    std::shared_ptr<Alive> alive_ = std::make_shared<Alive>();

    IDAds _idAds;
    Action _closeAdsHandler;
    Action _rewardVideoHandler;
    Action _openAdsHandler;
    Action _loadInterAnotherAds;
    Action _loadVideoAnotherAds;
    Action _callbackInter;
    Action _callbackVideo;
    NameAds _nameInter;
    NameAds _nameVideo;
    std::unique_ptr<IBannerView> _bannerView;
    std::unique_ptr<IInterstitialAd> _interstitial;
    bool interLoading_ = false;  // a request has not reported yet
    std::unique_ptr<IRewardedAd> _rewardedAd;

    std::uint64_t generation_[3] = {0, 0, 0};
};
