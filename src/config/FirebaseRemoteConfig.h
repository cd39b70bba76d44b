// Fetches the remotely tuned values once per launch and hands them to the game.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "config/IRemoteConfigService.h"
#include "config/RemoteConfigRanges.h"
#include "engine/Routine.h"
#include "framework/CallbackList.h"

class Component;

// A plain object created once per launch by the services root and kept for the whole run. The
// getters are routines: co_await one inside a routine and it fills its result once the fetch has
// ended (polling every 100 ms of real time until then, without blocking the main thread).
class FirebaseRemoteConfig {
public:
    enum class StateRemoteConfig { WaitingConfig = 0, Fail = 1, Complete = 2 };

    // Starts the service and the copy sequence into ValueRemoteConfig, then returns at once.
    // The routines run on `host` (the services root, kept across scene loads); `service` must
    // outlive this object. A value outside its key's range takes the fallback, as one that does
    // not parse; the shipped ranges unless given. Main thread, with a running engine.
    FirebaseRemoteConfig(IRemoteConfigService& service, Component& host);
    FirebaseRemoteConfig(IRemoteConfigService& service, Component& host, RemoteConfigRanges ranges);
    // Routines still awaiting a getter must have ended (the host owns this object, so its
    // routines stop first).
    ~FirebaseRemoteConfig();
    FirebaseRemoteConfig(const FirebaseRemoteConfig&) = delete;
    FirebaseRemoteConfig& operator=(const FirebaseRemoteConfig&) = delete;

    StateRemoteConfig State() const { return _stateRemoteConfig; }

    // Once, on the main thread, when the fetch has completed (the first-open event goes out
    // then; the services root connects it, since analytics sits above this layer).
    Orin::Core::CallbackList<> OnFetchCompleted;

    // Asks the service to check its prerequisites; fetches if and only if they are available.
    void InitFirebaseRemoteConfig();
    // Starts the one fetch; activation and FetchComplete follow on the main thread.
    void FetchDataAsync();
    // Records how the fetch ended; a completed fetch also raises OnFetchCompleted.
    void FetchComplete(IRemoteConfigService::TaskStatus status);

    Routine GetLevelStartShowInter(int& result);
    Routine GetDurationShowInterFromInter(int& result);
    Routine GetDurationShowInterFromVideo(int& result);
    Routine GetLevelStartShowRate(int& result);
    Routine GetDistanceShowRate(int& result);
    Routine GetSpeedWater(float& result);
    Routine GetMoveSpeed(int& result);
    Routine GetRotationSpeed(int& result);
    Routine GetMaxRotationSpeed(int& result);
    Routine GetLifUpFactor(float& result);
    Routine GetGivingLifUpFactor(float& result);

    // The copy sequence into ValueRemoteConfig; the constructor starts it on the host.
    Routine GetValueRemoteConfig();
    // The ad-policy sequence the services root awaits at its start: the three interstitial
    // values into the ad manager (AdsManager), each stored as soon as its getter completes.
    template <class Ads>
    Routine GetAdPolicyValues(Ads& ads) {
        int value = 0;
        co_await GetDurationShowInterFromInter(value);
        ads.SetDurationShowInterFromInter(value);
        co_await GetDurationShowInterFromVideo(value);
        ads.SetDurationShowInterFromVideo(value);
        co_await GetLevelStartShowInter(value);
        ads.SetNumLevelStartShowInter(value);
    }

    // The more-game keys are read by no flow.
    bool GetDataConfigActiveMoreGame() const { return true; }

    // What a getter gives when the service's text for `key` is `text`: the number when the whole
    // text is one and it lies in the key's range, the fallback otherwise (a key without a range
    // has no value the game can trust).
    static int Tuned(const RemoteConfigRanges& ranges, std::string_view key, std::string_view text,
                     int fallback);
    static float Tuned(const RemoteConfigRanges& ranges, std::string_view key,
                       std::string_view text, float fallback);

private:
    Routine WaitForAnswer();
    Routine GetInt(std::string_view key, int fallback, int& result);
    Routine GetFloat(std::string_view key, float fallback, float& result);
    static void PostToMainThread(std::weak_ptr<bool> alive, std::function<void()> work);

    IRemoteConfigService& service_;
    Component& host_;
    RemoteConfigRanges ranges_;
    StateRemoteConfig _stateRemoteConfig = StateRemoteConfig::WaitingConfig;
    bool fetchStarted_ = false;
    // Completions posted to the main thread check this first, so none outlives the client.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
