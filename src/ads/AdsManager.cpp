#include "ads/AdsManager.h"

#include <utility>

#include "ads/Admob.h"
#include "ads/IAdNetworkSdk.h"
#include "ads/INetworkReachability.h"
#include "ads/InternetInGame.h"
#include "components/MainThreadHelper.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "framework/OrinLog.h"

using Orin::Core::OrinLog;
using Orin::Core::Architecture::Helper::MainThreadHelper;

namespace {

void PostThroughHelper(std::function<void()> action) {
    // Worker threads cannot create scene objects: the helper exists from the manager's start.
    if (MainThreadHelper* helper = MainThreadHelper::Existing()) {
        helper->DispatchToMainThread(std::move(action));
    } else {
        OrinLog::LogWarning("ad callback dropped: no main-thread helper");
    }
}

int NoRecord() {
    return -1;
}

}  // namespace

AdsManager::AdsManager(const ScriptableAdsID::IdAds& settings, IAdNetworkSdk& sdk,
                       INetworkReachability& reachability)
    : AdsManager(settings, sdk, reachability, Hooks{}) {}

AdsManager::AdsManager(const ScriptableAdsID::IdAds& settings, IAdNetworkSdk& sdk,
                       INetworkReachability& reachability, Hooks hooks)
    : hooks_(std::move(hooks)) {
    OrinLog::SetDiagnosticsEnabled(settings.isTestAds);
    if (!hooks_.postToMainThread) {
        MainThreadHelper::Instance();
        hooks_.postToMainThread = PostThroughHelper;
    }
    if (!hooks_.maxLevelReached) hooks_.maxLevelReached = NoRecord;

    auto admob = std::make_unique<Admob>(settings.isTestAds, settings.idAdmob1, 1, sdk,
                                         hooks_.postToMainThread);
    Admob& first = *admob;
    _listAdsInGame.push_back(std::move(admob));
    _internetInGame = std::make_unique<InternetInGame>(reachability);
    for (std::size_t i = 0; i + 1 < _listAdsInGame.size(); ++i) {
        IAdsable* next = _listAdsInGame[i + 1].get();
        _listAdsInGame[i]->SetActionLoadAnotherAds([next] { next->LoadInter(); },
                                                   [next] { next->LoadVideo(); });
    }
    first.InitAdsAdmob();
    ShowBanner();
}

AdsManager::~AdsManager() {
    // The countdowns capture this manager: stop them before it goes.
    for (RoutineHandle* handle : {&interCountdown_, &videoCountdown_}) {
        if (handle->Running()) CountdownHost().StopRoutine(*handle);
    }
}

void AdsManager::ShowInter(Action closeInter) {
    // A chance taken while an interstitial is still on show would take over the close handler
    // of the one showing, whose caller would then never continue: it is refused instead.
    if (interOnShow_ || _timeCountFromInter > 0 || _timeCountFromVideo > 0 ||
        !IsShowInterCheckLevel()) {
        if (closeInter) closeInter();
        return;
    }
    Action completion = [this, closeInter = std::move(closeInter)] {
        if (closeInter) closeInter();
        CountTimeShowInterFromInter();
    };
    IAdsable* network = GetOrderShowInter(completion);
    if (!network) return;
    interOnShow_ = true;
    network->ShowInter([this, completion] {
        interOnShow_ = false;
        _timeCountFromInter = durationShowInterFromInter_;
        completion();
    });
}

void AdsManager::ShowVideo(Action rewarded) {
    if (!HasInternet()) return;
    IAdsable* network = GetOrderShowVideo();
    if (!network) return;
    network->ShowVideo([this] { GetTimeCountFromVideo(); }, std::move(rewarded));
}

void AdsManager::ShowBanner() {
    _listAdsInGame.front()->ShowBanner();
}

void AdsManager::HideBanner() {
    _listAdsInGame.front()->HideBanner();
}

void AdsManager::ShowInter() {
    if (IAdsable* network = GetOrderShowInter(nullptr)) network->ShowInter();
}

void AdsManager::ShowInter(Action open, Action close) {
    if (IAdsable* network = GetOrderShowInter(close))
        network->ShowInter(std::move(open), std::move(close));
}

void AdsManager::ShowVideo() {
    if (!HasInternet()) return;
    if (IAdsable* network = GetOrderShowVideo()) network->ShowVideo();
}

void AdsManager::ShowVideo(Action close, Action rewarded) {
    if (!HasInternet()) return;
    if (IAdsable* network = GetOrderShowVideo())
        network->ShowVideo(std::move(close), std::move(rewarded));
}

void AdsManager::ShowVideo(Action open, Action close, Action rewarded) {
    if (!HasInternet()) return;
    if (IAdsable* network = GetOrderShowVideo())
        network->ShowVideo(std::move(open), std::move(close), std::move(rewarded));
}

void AdsManager::LoadInter() {
    _listAdsInGame.front()->LoadInter();
}

bool AdsManager::IsShowInterCheckLevel() const {
    return hooks_.maxLevelReached() >= numLevelStartShowInter_;
}

bool AdsManager::HasInternet() const {
    return _internetInGame->InternetIsConnected();
}

IAdsable* AdsManager::GetOrderShowInter(const Action& closeInter) {
    for (const auto& network : _listAdsInGame)
        if (network->IsInter()) return network.get();
    _listAdsInGame.front()->LoadInter();
    if (closeInter) closeInter();
    return nullptr;
}

IAdsable* AdsManager::GetOrderShowVideo() {
    for (const auto& network : _listAdsInGame)
        if (network->IsVideo()) return network.get();
    _listAdsInGame.front()->LoadVideo();
    return nullptr;
}

void AdsManager::CountTimeShowInterFromInter() {
    // One countdown per counter: a running one simply continues from the re-armed value.
    if (!interCountdown_.Running())
        interCountdown_ = CountdownHost().StartRoutine(WaitCountTimeFromInter());
}

void AdsManager::CountTimeShowInterFromVideo() {
    if (!videoCountdown_.Running())
        videoCountdown_ = CountdownHost().StartRoutine(WaitCountTimeFromVideo());
}

void AdsManager::GetTimeCountFromVideo() {
    _timeCountFromVideo = durationShowInterFromVideo_;
    CountTimeShowInterFromVideo();
}

Routine AdsManager::WaitCountTimeFromInter() {
    while (_timeCountFromInter > 0) {
        --_timeCountFromInter;
        co_await WaitSeconds{1};
    }
}

Routine AdsManager::WaitCountTimeFromVideo() {
    while (_timeCountFromVideo > 0) {
        --_timeCountFromVideo;
        co_await WaitSeconds{1};
    }
}

Component& AdsManager::CountdownHost() const {
    if (hooks_.countdownHost) return *hooks_.countdownHost;
    return MainThreadHelper::Instance();
}
