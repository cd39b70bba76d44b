// The whole gameplay scene with the play screen, the after-level screens and the offer and consent
// screens, headless, with the scripted ad SDK behind the ad front; preferences stored before the
// build, presses on canvas controls, rewarded videos watched to their reward, and a restart that
// reads the record and the preferences back from the data folder.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analytics/EventFacebook.h"
#include "analytics/TimeGame.h"  // the root's members must be complete where it is made
#include "app/PlayScreen.h"
#include "app/screens/AfterLevelScreens.h"
#include "app/screens/OfferAndConsentScreens.h"
#include "engine/PlayerPrefs.h"
#include "engine/TextCatalog.h"
#include "support/AdsTestSupport.h"
#include "support/GameplayFixture.h"

namespace testsupport {

class OfferScreensFixture : public PlayFixture {
protected:
    void TearDown() override {
        Dismantle();
        PlayFixture::TearDown();
    }

    void Build() {
        prefs = std::make_unique<PlayerPrefs>(folder);
        for (auto [key, value] : storedPrefs) prefs->SetInt(key, value);
        beforeGameplay = [&](Scene& s) {
            GameObject& servicesObject = s.Create("Services");
            services = &servicesObject.Add<EventFacebook>();
            services->saveStore = store.get();
            AdsManager::Hooks hooks;
            hooks.countdownHost = services;
            hooks.maxLevelReached = [this] { return playerData->Data().MaxLevelReached(); };
            ads = std::make_unique<AdsManager>(adIds, sdk, reachability, hooks);
            services->adsManager = ads.get();
        };
        afterGameplay = [&](Scene& s, const GameplayScene& built) {
            screen = &PlayScreen::Build(s, built, prefs.get(), nullptr);
            after = AfterLevelScreens::Build(s, built, texts, prefs.get(),
                                             WinScreen::Settings::ReadFromAssets());
            screen->SetWinScreen(after.win);
            offers =
                OfferAndConsentScreens::Build(s, *entry, built, texts, prefs.get(), after, screen);
        };
        BuildScene();
        sdk.initComplete();
        harness->RunFrames(1);
    }

    // A later launch: the scene goes, the record and the preferences are read back from the
    // folder, and the scene is built again.
    void Restart() {
        Dismantle();
        storedPrefs.clear();
        wd::WritableDataManagerProvider::ResetManager();
        playerData = NewRecordHolder();
        harness = std::make_unique<HeadlessHarness>();
        Build();
    }

    // A press on a control of the canvas, at its centre in window pixels.
    void Press(const GameObject& control) {
        const Vector3 at = control.position();
        harness->Platform().TapScreen({at.x, at.y});
        harness->RunFrames(1);
    }

    // The rewarded video the adapter holds now is ready.
    void VideoReady() {
        sdk.Video().loaded = true;
        sdk.Video().video.loaded();
        harness->RunFrames(1);
    }

    int Pref(const std::string& key) const { return prefs->GetInt(key, -1); }

    std::vector<std::pair<std::string, int>> storedPrefs;
    const TextCatalog texts = TextCatalog::ReadFromAssets();
    std::unique_ptr<PlayerPrefs> prefs;
    PlayScreen* screen = nullptr;
    AfterLevelScreens after;
    OfferAndConsentScreens offers;
    FakeAdSdk sdk;
    FakeReachability reachability;
    ScriptableAdsID::IdAds adIds{false, {"app-1", "banner-1", "inter-1", "video-1"}, {}};
    std::unique_ptr<AdsManager> ads;
    EventFacebook* services = nullptr;

private:
    void Dismantle() {
        // The scene goes before the ad front and the store it uses; the preferences are flushed
        // as a quit would.
        if (harness) harness->Quit();
        harness.reset();
        ads.reset();
        if (prefs) prefs->TrySave();
        prefs.reset();
    }
};

}  // namespace testsupport
