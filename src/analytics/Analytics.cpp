#include "analytics/Analytics.h"

#include <utility>

#include "analytics/ISocialSdk.h"
#include "framework/RunContext.h"

namespace Plume {
namespace {

// The run's social SDK and the events raised before it was ready.
struct FacebookRun {
    ISocialSdk* sdk = nullptr;
    std::vector<AnalyticsData> cache;
};

FacebookRun& Facebook() {
    return Orin::Core::RunContext::Current().Get<FacebookRun>();
}

std::vector<AnalyticsData>& Cache() {
    return Facebook().cache;
}

bool SdkReady() {
    return Facebook().sdk && Facebook().sdk->IsInitialized();
}

}  // namespace

void Analytics::SetSocialSdk(ISocialSdk* sdk) {
    Facebook().sdk = sdk;
}

ISocialSdk* Analytics::SocialSdk() {
    return Facebook().sdk;
}

void Analytics::LogEvent(std::string_view eventName, float numberToSum,
                         const Parameters& parameters) {
    TryLogWithFacebook(eventName, numberToSum, parameters);
}

void Analytics::LogEvent(std::string_view eventName, std::string_view parameterName,
                         std::string_view parameterValue, float numberToSum) {
    LogEvent(eventName, numberToSum,
             Parameters{{std::string(parameterName), std::string(parameterValue)}});
}

void Analytics::TryLogWithFacebook(std::string_view eventName, float numberToSum,
                                   const Parameters& parameters) {
    if (!SdkReady()) {
        Cache().push_back({std::string(eventName), numberToSum, parameters});
        return;
    }
    // Whatever waited goes first, so the service sees events in the order they were raised.
    FlushFacebookCache();
    LogWithFacebook(eventName, numberToSum, parameters);
}

void Analytics::LogWithFacebook(std::string_view eventName, float numberToSum,
                                const Parameters& parameters) {
    if (!Facebook().sdk) return;
    std::vector<AnalyticsParameter> list;
    list.reserve(parameters.size());
    for (const auto& [name, value] : parameters) list.push_back({name, value});
    Facebook().sdk->LogAppEvent(eventName, numberToSum, list);
}

void Analytics::FlushFacebookCache() {
    if (!SdkReady()) return;  // nothing could take them yet: keep them queued
    std::vector<AnalyticsData> pending = std::exchange(Cache(), {});
    for (const AnalyticsData& data : pending)
        LogWithFacebook(data.eventName, data.numberToSum, data.parameters);
}

const std::vector<AnalyticsData>& Analytics::cachedFacebookAnalytics() {
    return Cache();
}

void Analytics::ClearCache() {
    Cache().clear();
}

void Analytics::LogSE_CompleteTutorial(bool isSuccess) {
    LogEvent("fb_mobile_tutorial_completion", 1, {{"fb_success", std::int64_t{isSuccess ? 1 : 0}}});
}

void Analytics::LogSE_CompleteAchievement(std::string_view description) {
    LogEvent("fb_mobile_achievement_unlocked", 1, {{"fb_description", std::string(description)}});
}

void Analytics::LogSE_AchievedLevel(int level) {
    LogEvent("fb_mobile_level_achieved", 1, {{"fb_level", std::to_string(level)}});
}

void Analytics::LogSE_Rating(float ratedValue, int maxRating) {
    LogEvent("fb_mobile_rate", ratedValue, {{"fb_max_rating_value", std::int64_t{maxRating}}});
}

}  // namespace Plume
