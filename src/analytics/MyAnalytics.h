// Analytics-service and social events of level progress and unlocks.
#pragma once

#include <cstdint>
#include <string_view>

#include "analytics/NameAds.h"
#include "analytics/PosShowInter.h"
#include "analytics/PosWatchVideo.h"
#include "analytics/StateInGame.h"

class PlayerDataObject;

namespace Plume {

// Static and fire-and-forget: events go to the installed clients (AnalyticsClients) and never
// report a failure to the caller.
class MyAnalytics {
public:
    static void Firebase_Complete_Level(int level);
    static void Firebase_Complete_Level_5x();
    static void Firebase_Complete_Level_10x();
    static void Firebase_Complete_Level_15x();
    static void Firebase_Complete_Level_20x();
    static void Firebase_Theme_Unlock(int themeId);
    static void Firebase_Bottle_Unlock(int tubeId);
    static void FirebaseLogEventWatchVideo(PosWatchVideo pos);
    static void FirebaseLogEventShowInter(PosShowInter pos);
    // One parameter named after the slot, "True" when the ad loaded.
    static void FirebaseLogEventStateAds(NameAds nameAds, bool state);
    // One parameter named after the player's maxLevelReached, valued with the state's name.
    static void FirebaseLogEventStateGame(StateInGame state);
    // One parameter named after the theme index, valued with the offer type's name.
    static void FirebaseLogEventUseThemeHalloween(int indexTheme, std::string_view type);

    // Social events, through Analytics (queued until the social SDK is ready).
    static void Facebook_Complete_Level();
    static void Facebook_RewardShown();

    // The record's unlock and level-up reports, with the level milestones. The record sits below
    // analytics, so the assembly installs them into it (PlayerData::SetReports).
    static void InstallRecordReports();
    static void ReportLevelUp(std::int32_t level);
    // The record the game-state reports name the furthest level of; null names none (-1).
    static void SetRecord(PlayerDataObject* record);
    static PlayerDataObject* Record();
};

}  // namespace Plume
