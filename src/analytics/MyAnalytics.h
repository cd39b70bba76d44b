// Analytics-service and social events of level progress and unlocks.
#pragma once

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

    static void Facebook_Complete_Level();
};

}  // namespace Plume
