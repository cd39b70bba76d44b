// Offers an interstitial when the player comes back to the app, under the full ad policy.
#pragma once

#include "engine/Component.h"

class AdsManager;

class ShowInterAdsOnAppResume : public Component {
public:
    // No attempt while the app has run for less than this (real seconds since start).
    float minSeconds = 10;
    // The ad front; when not set, the services root's adsManager.
    AdsManager* adsManager = nullptr;

    bool AttemptPending() const { return attempt_.Running(); }

protected:
    void OnApplicationFocus(bool focused) override;

private:
    Routine Attempt();

    RoutineHandle attempt_;
};
