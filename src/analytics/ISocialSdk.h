// What the social network's app-events SDK offers the game: start-up, launches and app events.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "analytics/AnalyticsEvent.h"

class ISocialSdk {
public:
    using InitDelegate = std::function<void()>;
    // Called with false when the SDK covers the game with its own screen, true when it is back.
    using HideUnityDelegate = std::function<void(bool isGameShown)>;

    virtual ~ISocialSdk() = default;

    virtual bool IsInitialized() const = 0;
    // Initialisation may finish later; onInitComplete runs on the main thread when it does.
    virtual void Init(InitDelegate onInitComplete, HideUnityDelegate onHideUnity = {}) = 0;
    // Reports a launch or a return to the app.
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(std::string_view name, std::optional<double> valueToSum,
                             const std::vector<Plume::AnalyticsParameter>& parameters = {}) = 0;
};
