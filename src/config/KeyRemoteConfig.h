// The key names of the remotely tuned values, as the configuration service knows them.
#pragma once

#include <array>
#include <string_view>

struct KeyRemoteConfig {
    // Interstitial policy (written into the ad manager).
    static constexpr std::string_view KEY_CONFIG_LEVEL_START_SHOW_INTER =
        "num_level_start_show_inter";
    static constexpr std::string_view KEY_CONFIG_DURATION_SHOW_INTER_FROM_INTER =
        "duration_show_inter_from_inter";
    static constexpr std::string_view KEY_CONFIG_DURATION_SHOW_INTER_FROM_VIDEO =
        "duration_show_inter_from_video";
    // Rating prompt.
    static constexpr std::string_view KEY_CONFIG_LEVEL_START_RATE = "level_start_rate";
    static constexpr std::string_view KEY_CONFIG_DISTANCE_SHOW_RATE = "distance_show_rate";
    // Tube lift-and-pour motion.
    static constexpr std::string_view KEY_CONFIG_SPEED_WATER = "speed_water";
    static constexpr std::string_view KEY_CONFIG_MOVE_SPEED = "move_speed";
    static constexpr std::string_view KEY_CONFIG_ROTATION_SPEED = "rotation_speed";
    static constexpr std::string_view KEY_CONFIG_MAX_ROTATION_SPEED = "max_rotation_speed";
    static constexpr std::string_view KEY_CONFIG_LIF_UP_FACTOR = "lif_up_factor";
    // The service is configured under this spelling; "giving_lif_up_factor" is not read.
    static constexpr std::string_view KEY_CONFIG_GIVING_LIF_UP_FACTOR = "giving_gif_up_factor";
    // Defined on the service but read by no flow.
    static constexpr std::string_view KEY_CONFIG_ACTIVE_MORE_GAME_ANDROID =
        "android_active_more_game";
    static constexpr std::string_view KEY_CONFIG_ACTIVE_MORE_GAME_IOS = "ios_active_more_game";

    // Every key above: the only ones a client keeps of what the service sends.
    static constexpr std::array<std::string_view, 13> All = {
        KEY_CONFIG_LEVEL_START_SHOW_INTER,
        KEY_CONFIG_DURATION_SHOW_INTER_FROM_INTER,
        KEY_CONFIG_DURATION_SHOW_INTER_FROM_VIDEO,
        KEY_CONFIG_LEVEL_START_RATE,
        KEY_CONFIG_DISTANCE_SHOW_RATE,
        KEY_CONFIG_SPEED_WATER,
        KEY_CONFIG_MOVE_SPEED,
        KEY_CONFIG_ROTATION_SPEED,
        KEY_CONFIG_MAX_ROTATION_SPEED,
        KEY_CONFIG_LIF_UP_FACTOR,
        KEY_CONFIG_GIVING_LIF_UP_FACTOR,
        KEY_CONFIG_ACTIVE_MORE_GAME_ANDROID,
        KEY_CONFIG_ACTIVE_MORE_GAME_IOS};

    static constexpr bool IsKnown(std::string_view key) {
        for (std::string_view known : All)
            if (known == key) return true;
        return false;
    }
};
