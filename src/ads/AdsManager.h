// The one front through which the game shows ads: the interstitial policy, rewarded videos, banner.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "ads/IAdsable.h"
#include "ads/ScriptableAdsID.h"
#include "config/RemoteConfigDefaults.h"
#include "engine/Routine.h"

class Component;
class IAdNetworkSdk;
class INetworkReachability;
class InternetInGame;

class AdsManager {
public:
    using Action = std::function<void()>;

    // Where the manager's platform pieces come from; empty members take the game's defaults.
    struct Hooks {
        // Runs the adapter's callbacks on the main thread (default: the main-thread helper).
        std::function<void(Action)> postToMainThread;
        // Owns the one-per-second countdown routines (default: the main-thread helper's object,
        // which is kept across scene loads).
        Component* countdownHost = nullptr;
        // The player's maxLevelReached; the assembly reads the gameplay root's record (-1 without).
        std::function<int()> maxLevelReached;
    };

    AdsManager(const ScriptableAdsID::IdAds& settings, IAdNetworkSdk& sdk,
               INetworkReachability& reachability);
    AdsManager(const ScriptableAdsID::IdAds& settings, IAdNetworkSdk& sdk,
               INetworkReachability& reachability, Hooks hooks);
    ~AdsManager();
    AdsManager(const AdsManager&) = delete;
    AdsManager& operator=(const AdsManager&) = delete;

    // Policy-gated interstitial; closeInter runs exactly once whether or not an ad shows.
    void ShowInter(Action closeInter);
    // Rewarded video when online and ready; rewarded runs only when the reward was earned.
    void ShowVideo(Action rewarded);

    void ShowBanner();
    void HideBanner();
    // Ungated variants; the video ones do not arm the video pause.
    void ShowInter();
    void ShowInter(Action open, Action close);
    void ShowVideo();
    void ShowVideo(Action close, Action rewarded);
    void ShowVideo(Action open, Action close, Action rewarded);
    void LoadInter();

    bool IsShowInterCheckLevel() const;
    bool HasInternet() const;
    // First ready network, or null after asking the first network to load (and running
    // closeInter, if given).
    IAdsable* GetOrderShowInter(const Action& closeInter);
    IAdsable* GetOrderShowVideo();
    void CountTimeShowInterFromInter();
    void CountTimeShowInterFromVideo();
    void GetTimeCountFromVideo();

    int durationShowInterFromInter() const { return durationShowInterFromInter_; }
    void SetDurationShowInterFromInter(int seconds) { durationShowInterFromInter_ = seconds; }
    int durationShowInterFromVideo() const { return durationShowInterFromVideo_; }
    void SetDurationShowInterFromVideo(int seconds) { durationShowInterFromVideo_ = seconds; }
    int numLevelStartShowInter() const { return numLevelStartShowInter_; }
    void SetNumLevelStartShowInter(int level) { numLevelStartShowInter_ = level; }

    // Remaining pauses in whole seconds (0 = none).
    int TimeCountFromInter() const { return _timeCountFromInter; }
    int TimeCountFromVideo() const { return _timeCountFromVideo; }

    const std::vector<std::unique_ptr<IAdsable>>& Networks() const { return _listAdsInGame; }

private:
    Routine WaitCountTimeFromInter();
    Routine WaitCountTimeFromVideo();
    Component& CountdownHost() const;

    std::vector<std::unique_ptr<IAdsable>> _listAdsInGame;
    std::unique_ptr<InternetInGame> _internetInGame;
    Hooks hooks_;
    int _timeCountFromInter = 0;
    int _timeCountFromVideo = 0;
    int durationShowInterFromInter_ = RemoteConfigDefaults::durationShowInterFromInter.initial;
    int durationShowInterFromVideo_ = RemoteConfigDefaults::durationShowInterFromVideo.initial;
    int numLevelStartShowInter_ = RemoteConfigDefaults::levelStartShowInter.initial;
    bool interOnShow_ = false;  // from the policy-gated show to its close
    RoutineHandle interCountdown_;
    RoutineHandle videoCountdown_;
};
