#include "analytics/EventFacebook.h"

#include "analytics/Analytics.h"
#include "analytics/AnalyticsClients.h"
#include "analytics/DataEventFirebase.h"
#include "analytics/ISocialSdk.h"
#include "analytics/JsonLinesAnalyticsClient.h"
#include "analytics/KeyLogEvent.h"
#include "analytics/TimeGame.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "framework/OrinLog.h"
#include "persistence/DateTimeTicks.h"

using Orin::Core::OrinLog;

namespace {

// The social SDK's completion once it is ready: report the launch, then what waited for it.
void ActivateAndFlush(ISocialSdk& sdk) {
    sdk.ActivateApp();
    Plume::Analytics::FlushFacebookCache();
}

}  // namespace

EventFacebook::EventFacebook() = default;

EventFacebook::~EventFacebook() {
    if (instance_ == this) instance_ = nullptr;
}

std::int64_t EventFacebook::Now() const {
    return wallClock ? wallClock() : DateTimeTicks::Now();
}

void EventFacebook::Awake() {
    gameObject().KeepAcrossLoads();
    // A second root would count the time away again: it goes before touching anything.
    if (instance_ && instance_ != this) {
        gameObject().Destroy();
        return;
    }
    instance_ = this;

    if (!analyticsFolder.empty()) {
        try {
            analyticsClient_ = std::make_shared<Plume::JsonLinesAnalyticsClient>(analyticsFolder);
            Plume::AnalyticsClients::Install(analyticsClient_);
        } catch (const std::exception& error) {
            OrinLog::LogWarning(std::string("analytics events stay local: ") + error.what());
        }
    }
    KeyLogEvent::SetStore(saveStore);
    if (saveStore) {
        // The counters' first values are only defaults: a store that refuses them (a full disk)
        // must not stop the start here, and the next launch writes them.
        try {
            DataEventFirebase keys(*saveStore, Now());
        } catch (const std::exception& error) {
            OrinLog::LogWarning(std::string("analytics counters not created yet: ") + error.what());
        }
        timeGame_ = std::make_unique<TimeGame>(*saveStore, [this] { return Now(); });
    }

    Plume::Analytics::SetSocialSdk(socialSdk);
    if (socialSdk) {
        if (socialSdk->IsInitialized())
            socialSdk->ActivateApp();
        else
            socialSdk->Init(&EventFacebook::InitCallback, &EventFacebook::OnHideUnity);
    }
}

void EventFacebook::Start() {
    ActivateOrInitSocialSdk();
    if (socialSdk && socialSdk->IsInitialized()) InitDataSaveGameEventFacebook();
}

void EventFacebook::ActivateOrInitSocialSdk() {
    if (!socialSdk) return;
    if (socialSdk->IsInitialized()) {
        socialSdk->ActivateApp();
        return;
    }
    ISocialSdk* sdk = socialSdk;
    socialSdk->Init([sdk] { ActivateAndFlush(*sdk); });
}

void EventFacebook::OnApplicationPause(bool paused) {
    if (paused) {
        if (timeGame_) timeGame_->SaveDateTimeOutGame();
        return;
    }
    if (timeGame_) timeGame_->GetDistanceTimeBackToGame();
    ActivateOrInitSocialSdk();
}

void EventFacebook::OnDestroy() {
    if (instance_ != this) return;
    if (analyticsClient_) Plume::AnalyticsClients::Remove(*analyticsClient_);
    if (Plume::Analytics::SocialSdk() == socialSdk) Plume::Analytics::SetSocialSdk(nullptr);
    if (KeyLogEvent::Store() == saveStore) KeyLogEvent::SetStore(nullptr);
    instance_ = nullptr;
}

void EventFacebook::InitCallback() {
    EventFacebook* root = instance_;
    if (root && root->socialSdk && root->socialSdk->IsInitialized()) {
        ActivateAndFlush(*root->socialSdk);
        return;
    }
    OrinLog::Log("Failed to Initialize the Facebook SDK");
}

void EventFacebook::OnHideUnity(bool isGameShown) {
    Time::SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

void EventFacebook::SendSocial(std::string_view name) {
    EventFacebook* root = instance_;
    if (!root || !root->socialSdk) return;
    root->socialSdk->LogAppEvent(name, std::nullopt);
}

void EventFacebook::InitDataSaveGameEventFacebook() {
    if (playerPrefs) {
        if (!playerPrefs->HasKey(_keySaveShownAds5x)) playerPrefs->SetInt(_keySaveShownAds5x, 0);
        if (!playerPrefs->HasKey(_keySaveNumCountOpenGame))
            playerPrefs->SetInt(_keySaveNumCountOpenGame, 0);
    }
    LogEventOpenGameSecondTime();
}

void EventFacebook::LogEventFacebookRewardedShown() {
    OrinLog::Log("log event facebook watch video");
    SendSocial(_nameEventRewardedShown);
}

void EventFacebook::LogEventFacebookAds5X() {
    EventFacebook* root = instance_;
    if (!root || !root->playerPrefs) return;
    const int count = root->playerPrefs->GetInt(_keySaveShownAds5x, 0);
    if (count > 4) return;
    if (count == 4) {
        SendSocial("ads_shown_5x");
        OrinLog::Log("log event facebook ads facebook shown 5x");
    }
    root->playerPrefs->SetInt(_keySaveShownAds5x, count + 1);
}

void EventFacebook::LogEventOpenGameSecondTime() {
    EventFacebook* root = instance_;
    if (!root || !root->playerPrefs) return;
    const int count = root->playerPrefs->GetInt(_keySaveNumCountOpenGame, 0);
    if (count > 2) return;
    if (count == 1) {
        SendSocial("open_2x");
        OrinLog::Log(
            "-------------------------------------------------log event open game second time");
    }
    root->playerPrefs->SetInt(_keySaveNumCountOpenGame, count + 1);
}

void EventFacebook::LogEventPassLvl5() {
    OrinLog::Log("log event pass lvl 5");
    SendSocial("level_complete_5x");
}

void EventFacebook::LogEventPassLvl10() {
    OrinLog::Log("log event pass lvl 10");
    SendSocial("level_complete_10x");
}
