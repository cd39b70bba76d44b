#include "ads/Admob.h"

#include <string>
#include <utility>

#include "analytics/FirebaseLogEvent.h"
#include "analytics/MyAnalytics.h"
#include "framework/OrinLog.h"

using Orin::Core::OrinLog;

namespace {

// Each event a single SDK object may deliver once.
constexpr std::uint32_t kLoaded = 1u << 0;
constexpr std::uint32_t kFailedToLoad = 1u << 1;
constexpr std::uint32_t kOpening = 1u << 2;
constexpr std::uint32_t kClosed = 1u << 3;
constexpr std::uint32_t kEarned = 1u << 4;
constexpr std::uint32_t kRepeatable = 0;

std::string BoolText(bool value) {
    return value ? "True" : "False";
}

// Runs a handler that was taken out of its field, so the handler may set the field anew.
void RunTaken(std::function<void()>& field) {
    std::function<void()> handler = std::exchange(field, nullptr);
    if (handler) handler();
}

}  // namespace

Admob::Admob(bool isTestAds, IDAds idAds, int nameAdmob, IAdNetworkSdk& sdk, PostToMainThread post)
    : Admob(std::move(idAds), isTestAds, nameAdmob, nullptr, nullptr, sdk, std::move(post)) {
    _callbackInter = [this] { LoadInter(); };
    _callbackVideo = [this] { LoadVideo(); };
}

Admob::Admob(IDAds idAds, bool isTestAds, int nameAdmob, Action callbackInter, Action callbackVideo,
             IAdNetworkSdk& sdk, PostToMainThread post)
    : sdk_(&sdk),
      post_(std::move(post)),
      _idAds(isTestAds ? IdTest(sdk) : std::move(idAds)),
      _callbackInter(std::move(callbackInter)),
      _callbackVideo(std::move(callbackVideo)),
      _nameInter(nameAdmob == 1 ? NameAds::Inter1 : NameAds::Inter2),
      _nameVideo(nameAdmob == 1 ? NameAds::Video1 : NameAds::Video2) {}

Admob::~Admob() {
    if (_bannerView) _bannerView->Destroy();
    if (_interstitial) _interstitial->Destroy();
}

void Admob::InitAdsAdmob() {
    sdk_->SetiOSAppPauseOnBackground(true);
    sdk_->SetRequestConfiguration({TagForChildDirectedTreatment::Unspecified});
    // The completion may come on any thread: it only hands the work to the SDK's main-thread step.
    sdk_->Initialize([this, sdk = sdk_, alive = std::weak_ptr<Alive>(alive_)] {
        sdk->ExecuteInUpdate([this, alive] {
            if (alive.expired()) return;
            HandleInitCompleteAction();
        });
    });
}

void Admob::HandleInitCompleteAction() {
    sdk_->SetMediationConsent(true);
    RequestBanner();
    RequestInterstitial();
    RequestRewardBasedVideo();
}

void Admob::SetActionLoadAnotherAds(Action loadInter, Action loadVideo) {
    _loadInterAnotherAds = std::move(loadInter);
    _loadVideoAnotherAds = std::move(loadVideo);
}

void Admob::LoadInter() {
    // A request still on its way is left to finish: a new one would discard it, and callers
    // that ask more often than a load takes (a chance at every level's end) would never see an
    // interstitial loaded.
    if (interLoading_ && _interstitial && !_interstitial->IsLoaded()) return;
    if (!_interstitial || !_interstitial->IsLoaded()) RequestInterstitial();
}

void Admob::LoadVideo() {
    if (_rewardedAd) {
        OrinLog::Log("load video ");
        if (_rewardedAd->IsLoaded()) return;
        OrinLog::Log("load video false");
    } else {
        OrinLog::Log("load video null");
    }
    RequestRewardBasedVideo();
}

bool Admob::IsInter() {
    if (!_interstitial) {
        OrinLog::Log("inter nulllllllllllllllllllll");
        RequestInterstitial();
    }
    const bool loaded = _interstitial->IsLoaded();
    OrinLog::Log("state inter       " + BoolText(loaded));
    return loaded;
}

bool Admob::IsVideo() {
    if (!_rewardedAd) {
        OrinLog::Log("video nulllllllllllllllllllllllllllll");
        RequestRewardBasedVideo();
    }
    const bool loaded = _rewardedAd->IsLoaded();
    OrinLog::Log("state video   " + BoolText(loaded));
    return loaded;
}

void Admob::ShowInter() {
    if (!_interstitial) return;
    interLoading_ = false;  // the one shown is done loading, whatever its events said
    _interstitial->Show();
}

void Admob::ShowInter(Action closeInter) {
    _closeAdsHandler = std::move(closeInter);
    ShowInter();
}

void Admob::ShowInter(Action openInter, Action closeInter) {
    _openAdsHandler = std::move(openInter);
    _closeAdsHandler = std::move(closeInter);
    ShowInter();
}

void Admob::ShowVideo() {
    if (_rewardedAd) _rewardedAd->Show();
}

void Admob::ShowVideo(Action rewarded) {
    _rewardVideoHandler = std::move(rewarded);
    ShowVideo();
}

void Admob::ShowVideo(Action closeVideo, Action rewarded) {
    _rewardVideoHandler = std::move(rewarded);
    _closeAdsHandler = std::move(closeVideo);
    ShowVideo();
}

void Admob::ShowVideo(Action openVideo, Action closeVideo, Action rewarded) {
    _openAdsHandler = std::move(openVideo);
    _rewardVideoHandler = std::move(rewarded);
    _closeAdsHandler = std::move(closeVideo);
    ShowVideo();
}

void Admob::LoadBanner() {
    RequestBanner();
}

void Admob::ShowBanner() {
    if (_bannerView) _bannerView->Show();
}

void Admob::HideBanner() {
    if (_bannerView) _bannerView->Hide();
}

void Admob::RequestBanner() {
    if (_bannerView) _bannerView->Destroy();
    const EventPoster post = PosterFor(NewTicket(Format::Banner));
    _bannerView = sdk_->CreateBannerView(_idAds.IdBanner, AdSize::AnchoredAdaptiveFullWidth,
                                         AdPosition::Bottom);
    _bannerView->SetEvents({
        [post] { post(kLoaded, &Admob::HandleAdLoaded); },
        [post](const AdError&) { post(kFailedToLoad, &Admob::HandleAdFailedToLoad); },
        [post] { post(kRepeatable, &Admob::HandleAdOpened); },
    });
    _bannerView->LoadAd(CreateAdRequest());
}

void Admob::RequestInterstitial() {
    if (_interstitial) _interstitial->Destroy();
    interLoading_ = true;
    const EventPoster post = PosterFor(NewTicket(Format::Interstitial));
    _interstitial = sdk_->CreateInterstitialAd(_idAds.IdInter);
    _interstitial->SetEvents({
        [post] { post(kLoaded, &Admob::HandleInterstitialLoaded); },
        [post](const AdError&) { post(kFailedToLoad, &Admob::HandleInterstitialFailedToLoad); },
        [post] { post(kOpening, &Admob::HandleInterstitialOpened); },
        [post] { post(kClosed, &Admob::HandleInterstitialClosed); },
        [] {},  // leaving the application: nothing to do
    });
    _interstitial->LoadAd(CreateAdRequest());
}

void Admob::RequestRewardBasedVideo() {
    const EventPoster post = PosterFor(NewTicket(Format::Rewarded));
    _rewardedAd = sdk_->CreateRewardedAd(_idAds.IdVideo);
    _rewardedAd->SetEvents({
        [post] { post(kLoaded, &Admob::HandleRewardedAdLoaded); },
        [post](const AdError&) { post(kFailedToLoad, &Admob::HandleRewardedAdFailedToLoad); },
        [post] { post(kOpening, &Admob::HandleRewardedAdOpening); },
        [](const AdError&) {},  // failed to show: no handler runs, so no pause is armed
        [post](const IRewardedAd::Reward&) { post(kEarned, &Admob::HandleUserEarnedReward); },
        [post] { post(kClosed, &Admob::HandleRewardedAdClosed); },
    });
    _rewardedAd->LoadAd(CreateAdRequest());
}

Admob::EventPoster Admob::PosterFor(Ticket ticket) {
    // Called on SDK threads: touches only its own copies, never the adapter itself.
    return [this, alive = std::weak_ptr<Alive>(alive_), post = post_, ticket](
               std::uint32_t onceBit, void (Admob::*work)()) {
        post([this, alive, ticket, onceBit, work] {
            if (alive.expired() || !Claim(ticket, onceBit)) return;
            (this->*work)();
        });
    };
}

Admob::Ticket Admob::NewTicket(Format format) {
    const auto index = static_cast<std::size_t>(format);
    return {format, ++generation_[index], std::make_shared<std::uint32_t>(0)};
}

bool Admob::Claim(const Ticket& ticket, std::uint32_t onceBit) {
    const auto index = static_cast<std::size_t>(ticket.format);
    const bool destroyedWhenReplaced = ticket.format != Format::Rewarded;
    if (destroyedWhenReplaced && ticket.generation != generation_[index]) return false;
    if ((*ticket.delivered & onceBit) != 0) return false;
    *ticket.delivered |= onceBit;
    return true;
}

void Admob::HandleAdLoaded() {
    FirebaseLogEvent::LogEventStateBanner(FirebaseLogEvent::StateLoadAds::Success);
}

void Admob::HandleAdFailedToLoad() {
    FirebaseLogEvent::LogEventStateBanner(FirebaseLogEvent::StateLoadAds::Fail);
}

void Admob::HandleAdOpened() {
    FirebaseLogEvent::LogEventPositionShownBanner();
}

void Admob::HandleInterstitialLoaded() {
    interLoading_ = false;
    FirebaseLogEvent::LogEventStateLoadInter(FirebaseLogEvent::StateLoadAds::Success);
}

void Admob::HandleInterstitialFailedToLoad() {
    interLoading_ = false;
    Plume::MyAnalytics::FirebaseLogEventStateAds(_nameInter, false);
    if (_loadInterAnotherAds) {
        _loadInterAnotherAds();
        return;
    }
    FirebaseLogEvent::LogEventStateLoadInter(FirebaseLogEvent::StateLoadAds::Fail);
}

void Admob::HandleInterstitialOpened() {
    FirebaseLogEvent::LogEventPositionShowInter();
    if (_openAdsHandler) _openAdsHandler();
}

void Admob::HandleInterstitialClosed() {
    _openAdsHandler = nullptr;
    RunTaken(_closeAdsHandler);
    if (_callbackInter) _callbackInter();
    FirebaseLogEvent::LogEventViewInterPerDay();
}

void Admob::HandleRewardedAdLoaded() {
    Plume::MyAnalytics::FirebaseLogEventStateAds(_nameVideo, true);
}

void Admob::HandleRewardedAdFailedToLoad() {
    Plume::MyAnalytics::FirebaseLogEventStateAds(_nameVideo, false);
    if (_loadVideoAnotherAds) _loadVideoAnotherAds();
}

void Admob::HandleRewardedAdOpening() {
    if (_openAdsHandler) _openAdsHandler();
}

void Admob::HandleUserEarnedReward() {
    RunTaken(_rewardVideoHandler);
    FirebaseLogEvent::LogEventViewVideoPerDay();
}

void Admob::HandleRewardedAdClosed() {
    _openAdsHandler = nullptr;
    RunTaken(_closeAdsHandler);
    if (_callbackVideo) _callbackVideo();
}
