#include "analytics/MyAnalytics.h"

#include <string>
#include <string_view>

#include "analytics/Analytics.h"
#include "analytics/AnalyticsClients.h"
#include "framework/OrinLog.h"
#include "framework/RunContext.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerDataObject.h"

namespace Plume {
namespace {

using Orin::Core::OrinLog;

struct RecordRun {
    PlayerDataObject* record = nullptr;
};

PlayerDataObject*& CurrentRecord() {
    return Orin::Core::RunContext::Current().Get<RecordRun>().record;
}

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

void MyAnalytics::FirebaseLogEventWatchVideo(PosWatchVideo pos) {
    OrinLog::Log("watch_video_at position " + std::string(ToString(pos)));
    SendFirebase("watch_video_at",
                 {AnalyticsParameter::Text("position", std::string(ToString(pos)))});
}

void MyAnalytics::FirebaseLogEventShowInter(PosShowInter pos) {
    OrinLog::Log("shown_inter_at position " + std::string(ToString(pos)));
    SendFirebase("shown_inter_at",
                 {AnalyticsParameter::Text("position", std::string(ToString(pos)))});
}

void MyAnalytics::FirebaseLogEventStateAds(NameAds nameAds, bool state) {
    const std::string flag = state ? "True" : "False";
    OrinLog::Log("state_ad " + std::string(ToString(nameAds)) + "  " + flag);
    SendFirebase("state_ad", {AnalyticsParameter::Text(std::string(ToString(nameAds)), flag)});
}

void MyAnalytics::FirebaseLogEventStateGame(StateInGame state) {
    // Without a player record there is no level to name: -1, the record's own "none yet".
    int level = -1;
    if (CurrentRecord()) level = CurrentRecord()->Data().MaxLevelReached();
    const std::string name = std::to_string(level);
    OrinLog::Log("state_in_level " + name + "  " + std::string(ToString(state)));
    SendFirebase("state_in_level", {AnalyticsParameter::Text(name, std::string(ToString(state)))});
}

void MyAnalytics::FirebaseLogEventUseThemeHalloween(int indexTheme, std::string_view type) {
    const std::string name = std::to_string(indexTheme);
    OrinLog::Log("theme_halloween  " + name + " " + std::string(type));
    SendFirebase("theme_halloween", {AnalyticsParameter::Text(name, std::string(type))});
}

void MyAnalytics::Facebook_Complete_Level() {
    Analytics::LogEvent("complete_level", 1);
}

void MyAnalytics::Facebook_RewardShown() {
    Analytics::LogEvent("rewarded_shown", 1);
}

void MyAnalytics::InstallRecordReports() {
    PlayerData::SetReports(
        {.skinUnlocked = [](int skinId) { Firebase_Bottle_Unlock(skinId + 1); },
         .themeUnlocked = [](int themeId) { Firebase_Theme_Unlock(themeId + 1); },
         .leveledUp = &ReportLevelUp});
}

void MyAnalytics::ReportLevelUp(std::int32_t level) {
    Facebook_Complete_Level();
    Firebase_Complete_Level(level);
    switch (level) {
        case 5:
            Firebase_Complete_Level_5x();
            break;
        case 10:
            Firebase_Complete_Level_10x();
            break;
        case 15:
            Firebase_Complete_Level_15x();
            break;
        case 20:
            Firebase_Complete_Level_20x();
            break;
        default:
            break;
    }
}

void MyAnalytics::SetRecord(PlayerDataObject* record) {
    CurrentRecord() = record;
}

PlayerDataObject* MyAnalytics::Record() {
    return CurrentRecord();
}

}  // namespace Plume
