// The services root: one per run, kept across scene loads, holding the shared service objects.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "analytics/FirebaseLogEvent.h"
#include "engine/Component.h"
#include "framework/RunContext.h"

class AdsManager;
class ISocialSdk;
class PlayerPrefs;
class SaveStore;
class TimeGame;
namespace Plume {
class JsonLinesAnalyticsClient;
}

class EventFacebook;
// What EventFacebook keeps for the whole run, in the run context.
struct EventFacebookRun {
    EventFacebook* instance_ = nullptr;
};

// At wake it creates the analytics keys and the away-time recorder, installs the local
// analytics client and the social SDK, and starts the remote configuration client; at its first
// frame it hands the ad policy values to the ad manager and counts the launch.
class EventFacebook final : public Component {
public:
    static constexpr std::string_view _nameEventRewardedShown = "rewarded_shown";
    static constexpr std::string_view _keySaveShownAds5x = "keySaveShownAds5x";
    static constexpr std::string_view _keySaveNumCountOpenGame = "keySaveOpenGame";

    // Set by the scene assembly before the root wakes. Missing pieces are skipped.
    SaveStore* saveStore = nullptr;
    PlayerPrefs* playerPrefs = nullptr;
    ISocialSdk* socialSdk = nullptr;
    // From the ads container, for the callers above; analytics never calls it. The remote
    // configuration client sits beside the root on its object (RemoteConfigHost, in ads/).
    AdsManager* adsManager = nullptr;
    // Where the JSON-lines analytics client writes; empty installs none.
    std::filesystem::path analyticsFolder;
    // Local date-time ticks now, for the away-time recorder and the key creation (default: the
    // wall clock).
    std::function<std::int64_t()> wallClock;

    EventFacebook();
    ~EventFacebook() override;

    static EventFacebook* instance() { return instance_; }
    TimeGame* timeGame() const { return timeGame_.get(); }

    FirebaseLogEvent::PositionShowInter PositionShowInter() const { return positionShowInter_; }
    void SetPositionShowInter(FirebaseLogEvent::PositionShowInter value) {
        positionShowInter_ = value;
    }

    // Social one-off events. Without a root or a ready social SDK they are not sent.
    static void LogEventFacebookRewardedShown();
    static void LogEventFacebookAds5X();
    static void LogEventOpenGameSecondTime();
    static void LogEventPassLvl5();
    static void LogEventPassLvl10();

    void InitDataSaveGameEventFacebook();

    // Handlers the social SDK calls.
    static void InitCallback();
    static void OnHideUnity(bool isGameShown);

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    static void SendSocial(std::string_view name);
    // Activates the app when the SDK is ready, else initialises it with activation to follow.
    void ActivateOrInitSocialSdk();
    std::int64_t Now() const;

    static constexpr Orin::Core::RunValue<&EventFacebookRun::instance_> instance_{};

    std::unique_ptr<TimeGame> timeGame_;
    std::shared_ptr<Plume::JsonLinesAnalyticsClient> analyticsClient_;
    FirebaseLogEvent::PositionShowInter positionShowInter_ =
        FirebaseLogEvent::PositionShowInter::Reset;
};
