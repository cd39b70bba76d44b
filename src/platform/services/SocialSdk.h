// The local stand-in for the social network's app-events SDK: its events become analytics lines.
#pragma once

#include <vector>

#include "analytics/ISocialSdk.h"

// Every app event goes to the installed analytics clients as a "facebook" event, the launches
// and returns reported by ActivateApp as the SDK's own "fb_mobile_activate_app".
// Initialisation finishes during Init unless the stand-in is made to hold it
// (HoldInitialisation), as a slow network would; CompleteInitialisation then finishes it and
// runs every waiting completion in the order Init was called. Events logged before the SDK is
// initialised are refused, as the real SDK refuses them: callers queue them (Plume::Analytics).
class SocialSdk final : public ISocialSdk {
public:
    static constexpr const char* ActivateAppEvent = "fb_mobile_activate_app";

    bool IsInitialized() const override { return initialized_; }
    void Init(InitDelegate onInitComplete, HideUnityDelegate onHideUnity = {}) override;
    void ActivateApp() override;
    void LogAppEvent(std::string_view name, std::optional<double> valueToSum,
                     const std::vector<Plume::AnalyticsParameter>& parameters = {}) override;

    void HoldInitialisation(bool hold) { hold_ = hold; }
    void CompleteInitialisation();
    // The SDK covering the game with its own screen (false) and handing it back (true).
    void ShowGame(bool isGameShown);

    int RefusedEvents() const { return refused_; }

private:
    bool initialized_ = false;
    bool hold_ = false;
    int refused_ = 0;
    std::vector<InitDelegate> waiting_;
    HideUnityDelegate onHideUnity_;
};
