// Key names of the analytics counters and flags, and the accessors of the persistent ad counters.
#pragma once

#include <cstdint>
#include <string_view>

class SaveStore;

// The keys live in the typed save store that the services root installs here at wake.
// With no store installed, reads give the keys' initial values and writes are dropped, so
// reporting never fails the game.
class KeyLogEvent {
public:
    static constexpr std::string_view TUTORIAL_BEGIN = "tutorial_begin";
    static constexpr std::string_view TUTORIAL_COMPLETE = "tutorial_complete";
    static constexpr std::string_view RESET_TOTAL = "level_reset_total";
    static constexpr std::string_view UNDO_TOTAL = "level_undo_total";
    static constexpr std::string_view LEVE_END = "level_end";
    static constexpr std::string_view CAMPAIGN_FIRST_OPEN = "campaign_first_open";
    static constexpr std::string_view CAMPAIGN_VIEW_AD = "campaign_ad_total_view";
    static constexpr std::string_view DAY_CAMPAIGN_AD_IN_DAY = "campaign_ad_in_day";
    static constexpr std::string_view NUM_VIEW_AD = "campaignNumViewAds";
    static constexpr std::string_view NUM_INTER_VIEW_PER_DAY = "numInterPerDay";
    static constexpr std::string_view NUM_VIDEO_VIEW_PER_DAY = "numVideoPerDay";
    static constexpr std::string_view SHOP_UNLOCK_RANDOM_TUBE = "shop_tube_unlock_random";
    static constexpr std::string_view SHOP_UNLOCK_RANDOM_THEME = "shop_theme_unlock_random";
    static constexpr std::string_view TIME_UNTIL_UNLOCK_TUBE = "playTimeUntilUnlockTube";
    static constexpr std::string_view TIME_UNTIL_UNLOCK_THEME = "playTimeUntilUnlockTheme";

    static void SetStore(SaveStore* store);
    static SaveStore* Store();

    // Ad views counted since installation (the "per day" names notwithstanding).
    static int numViewAds();
    static void SetNumViewAds(int value);
    static int numViewInterPerDay();
    static void SetNumViewInterPerDay(int value);
    static int numViewVideoPerDay();
    static void SetNumViewVideoPerDay(int value);
    // Local date-time ticks of the key's creation; 0 when there is none.
    static std::int64_t dateTimeOpenGame();

    // Typed access that tolerates a missing store.
    static bool LoadBool(std::string_view key, bool defaultValue = false);
    static void SaveBool(std::string_view key, bool value);
    static int LoadInt(std::string_view key, int defaultValue = 0);
    static void SaveInt(std::string_view key, int value);
    // Adds `delta` to an int key and returns the new value (restart and undo counts use it).
    static int AddInt(std::string_view key, int delta = 1);
};
