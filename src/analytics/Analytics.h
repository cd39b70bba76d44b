// Forwards social events to the social SDK, queueing those raised before it is ready.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/AnalyticsData.h"

class ISocialSdk;

namespace Plume {

// Main thread only. The services root installs the SDK at wake; until one is installed and
// reports initialised, events wait in the queue in the order raised.
class Analytics {
public:
    using Parameters = std::map<std::string, AnalyticsValue, std::less<>>;

    static void SetSocialSdk(ISocialSdk* sdk);
    static ISocialSdk* SocialSdk();

    // The common entry.
    static void LogEvent(std::string_view eventName, float numberToSum,
                         const Parameters& parameters = {});
    // One text parameter.
    static void LogEvent(std::string_view eventName, std::string_view parameterName,
                         std::string_view parameterValue, float numberToSum);

    static void TryLogWithFacebook(std::string_view eventName, float numberToSum,
                                   const Parameters& parameters);
    static void LogWithFacebook(std::string_view eventName, float numberToSum,
                                const Parameters& parameters);
    // Sends the queued events in order and empties the queue.
    static void FlushFacebookCache();
    static const std::vector<AnalyticsData>& cachedFacebookAnalytics();
    static void ClearCache();

    static void LogSE_CompleteTutorial(bool isSuccess);
    static void LogSE_CompleteAchievement(std::string_view description);
    static void LogSE_AchievedLevel(int level);
    static void LogSE_Rating(float ratedValue, int maxRating);

    // The screen and console forwarders have no service behind them here.
    static void SetScreen(std::string_view, std::string_view) {}
    static void ClearScreen() {}
    static void LogConsole(std::string_view) {}
};

}  // namespace Plume
