// The whole gameplay scene with the play screen, the after-level screens and the offer and consent
// screens, headless, with the scripted ad SDK behind the ad front; preferences stored before the
// build, presses on canvas controls, rewarded videos watched to their reward, and a restart that
// reads the record and the preferences back from the data folder.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/PlayScreen.h"
#include "app/screens/OfferAndConsentScreens.h"
#include "support/AfterLevelFixture.h"

namespace testsupport {

class OfferScreensFixture : public AfterLevelFixture {
protected:
    void Build() {
        BuildAfterLevel(true, [this](Scene& s, const GameplayScene& built) {
            screen = &PlayScreen::Build(s, built, prefs.get(), nullptr);
            screen->SetWinScreen(after.win);
            offers =
                OfferAndConsentScreens::Build(s, *entry, built, texts, prefs.get(), after, screen);
        });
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

    int Pref(const std::string& key) const { return prefs->GetInt(key, -1); }

    PlayScreen* screen = nullptr;
    OfferAndConsentScreens offers;
};

}  // namespace testsupport
