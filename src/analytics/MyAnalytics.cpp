#include "analytics/MyAnalytics.h"

#include <string>
#include <string_view>

#include "analytics/AnalyticsClients.h"
#include "framework/OrinLog.h"

namespace Plume {
namespace {

using Orin::Core::OrinLog;

void SendFirebase(std::string_view name, std::vector<AnalyticsParameter> parameters = {}) {
    AnalyticsClients::Send(AnalyticsEvent::Firebase(std::string(name), std::move(parameters)));
}

void SendFirebaseMilestone(std::string_view name) {
    OrinLog::Log(name);
    SendFirebase(name);
}

}  // namespace

void MyAnalytics::Firebase_Complete_Level(int level) {
    OrinLog::Log("complete_level_num " + std::to_string(level));
    SendFirebase("complete_level", {AnalyticsParameter::Int("num", level)});
}

void MyAnalytics::Firebase_Complete_Level_5x() {
    SendFirebaseMilestone("complete_level_5x");
}
void MyAnalytics::Firebase_Complete_Level_10x() {
    SendFirebaseMilestone("complete_level_10x");
}
void MyAnalytics::Firebase_Complete_Level_15x() {
    SendFirebaseMilestone("complete_level_15x");
}
void MyAnalytics::Firebase_Complete_Level_20x() {
    SendFirebaseMilestone("complete_level_20x");
}

void MyAnalytics::Firebase_Theme_Unlock(int themeId) {
    OrinLog::Log("theme_unlock name " + std::to_string(themeId));
    SendFirebase("theme_unlock", {AnalyticsParameter::Int("name", themeId)});
}

void MyAnalytics::Firebase_Bottle_Unlock(int tubeId) {
    OrinLog::Log("bottle_unlock name " + std::to_string(tubeId));
    SendFirebase("bottle_unlock", {AnalyticsParameter::Int("name", tubeId)});
}

void MyAnalytics::Facebook_Complete_Level() {
    AnalyticsClients::Send(AnalyticsEvent::Facebook("complete_level", 1.0));
}

}  // namespace Plume
