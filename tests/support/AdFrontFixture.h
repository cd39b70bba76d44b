// The gameplay scene headless with the services root and the real ad front over the scripted ad
// SDK: install it before the gameplay is built, start the SDK, and take it down after the scene.
#pragma once

#include <memory>

#include "ads/AdsManager.h"
#include "ads/ScriptableAdsID.h"
#include "analytics/EventFacebook.h"
#include "analytics/TimeGame.h"  // the root's members must be complete where it is made
#include "support/AdsTestSupport.h"
#include "support/GameplayFixture.h"

namespace testsupport {

class AdFrontFixture : public PlayFixture {
protected:
    // The services root with the ad front over the scripted SDK.
    void InstallAds(Scene& s) {
        GameObject& servicesObject = s.Create("Services");
        services = &servicesObject.Add<EventFacebook>();
        services->saveStore = store.get();
        AdsManager::Hooks hooks;
        hooks.countdownHost = services;
        hooks.maxLevelReached = [this] { return playerData->Data().MaxLevelReached(); };
        ads = std::make_unique<AdsManager>(adIds, sdk, reachability, hooks);
        services->adsManager = ads.get();
    }

    FakeAdSdk sdk;
    FakeReachability reachability;
    ScriptableAdsID::IdAds adIds{false, {"app-1", "banner-1", "inter-1", "video-1"}, {}};
    std::unique_ptr<AdsManager> ads;
    EventFacebook* services = nullptr;
};

}  // namespace testsupport
