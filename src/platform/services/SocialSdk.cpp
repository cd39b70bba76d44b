#include "platform/services/SocialSdk.h"

#include <string>
#include <utility>

#include "analytics/AnalyticsClients.h"
#include "framework/OrinLog.h"

void SocialSdk::Init(InitDelegate onInitComplete, HideUnityDelegate onHideUnity) {
    if (onHideUnity) onHideUnity_ = std::move(onHideUnity);
    if (onInitComplete) waiting_.push_back(std::move(onInitComplete));
    if (!hold_) CompleteInitialisation();
}

void SocialSdk::CompleteInitialisation() {
    initialized_ = true;
    // Completions may call Init again; each runs once.
    std::vector<InitDelegate> completions = std::exchange(waiting_, {});
    for (const InitDelegate& done : completions) done();
}

void SocialSdk::ActivateApp() {
    LogAppEvent(ActivateAppEvent, std::nullopt);
}

void SocialSdk::LogAppEvent(std::string_view name, std::optional<double> valueToSum,
                            const std::vector<Plume::AnalyticsParameter>& parameters) {
    if (!initialized_) {
        ++refused_;
        Orin::Core::OrinLog::LogWarning("social event " + std::string(name) +
                                        " refused: the social SDK is not initialised");
        return;
    }
    Plume::AnalyticsClients::Send(
        Plume::AnalyticsEvent::Facebook(std::string(name), valueToSum, parameters));
}

void SocialSdk::ShowGame(bool isGameShown) {
    if (onHideUnity_) onHideUnity_(isGameShown);
}
