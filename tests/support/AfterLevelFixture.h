// The whole gameplay scene with the after-level screens (win screen, rating prompt, tutorial,
// menu and shop), headless; optionally the scripted ad SDK behind the ad front. Preferences stored
// before the build, presses on canvas controls, a rewarded video made ready.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/screens/AfterLevelScreens.h"
#include "engine/PlayerPrefs.h"
#include "engine/TextCatalog.h"
#include "support/AdFrontFixture.h"

namespace testsupport {

class AfterLevelFixture : public AdFrontFixture {
protected:
    void TearDown() override {
        Dismantle();
        AdFrontFixture::TearDown();
    }

    // With ads, the SDK has started by the time this returns (no video loaded yet).
    // `more` adds what a test needs beside the after-level screens (a play screen, say).
    void BuildAfterLevel(bool withAds,
                         std::function<void(Scene&, const GameplayScene&)> more = {}) {
        prefs = std::make_unique<PlayerPrefs>(folder);
        for (auto [key, value] : storedPrefs) prefs->SetInt(key, value);
        beforeGameplay = [this, withAds](Scene& s) {
            if (withAds) InstallAds(s);
        };
        afterGameplay = [this, more = std::move(more)](Scene& s, const GameplayScene& built) {
            after = AfterLevelScreens::Build(s, built, texts, prefs.get(),
                                             WinScreen::Settings::ReadFromAssets());
            if (more) more(s, built);
        };
        BuildScene();
        if (withAds) {
            sdk.initComplete();
            harness->RunFrames(1);
        }
    }

    // A press on a control of a canvas, at its centre in window pixels.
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

    // The scene goes before the ad front and the store it uses; the preferences are flushed as a
    // quit would.
    void Dismantle() {
        if (harness) harness->Quit();
        harness.reset();
        ads.reset();
        if (prefs) prefs->TrySave();
        prefs.reset();
    }

    std::vector<std::pair<std::string, int>> storedPrefs;
    const TextCatalog texts = TextCatalog::ReadFromAssets();
    std::unique_ptr<PlayerPrefs> prefs;
    AfterLevelScreens after;
};

}  // namespace testsupport
