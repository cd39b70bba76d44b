// The remotely tuned values' one table: for each key, the value readers see until the service has
// answered and the value a getter gives when the service's text for the key does not parse.
#pragma once

#include <string_view>

#include "config/KeyRemoteConfig.h"

template <class T>
struct RemoteConfigDefault {
    std::string_view key;
    T initial;
    T fallback;
};

struct RemoteConfigDefaults {
    using Key = KeyRemoteConfig;

    // Interstitial policy, held by the ad manager.
    static constexpr RemoteConfigDefault<int> levelStartShowInter{
        Key::KEY_CONFIG_LEVEL_START_SHOW_INTER, 0, 4};
    static constexpr RemoteConfigDefault<int> durationShowInterFromInter{
        Key::KEY_CONFIG_DURATION_SHOW_INTER_FROM_INTER, 0, 20};
    static constexpr RemoteConfigDefault<int> durationShowInterFromVideo{
        Key::KEY_CONFIG_DURATION_SHOW_INTER_FROM_VIDEO, 0, 30};
    // Rating prompt, held by ValueRemoteConfig like everything below.
    static constexpr RemoteConfigDefault<int> levelStartRate{Key::KEY_CONFIG_LEVEL_START_RATE, 10,
                                                             10};
    static constexpr RemoteConfigDefault<int> distanceShowRate{Key::KEY_CONFIG_DISTANCE_SHOW_RATE,
                                                               3, 3};
    // Tube lift-and-pour motion. Four of these start at one value and fall back to another.
    static constexpr RemoteConfigDefault<float> speedWater{Key::KEY_CONFIG_SPEED_WATER, 5.0f, 5.0f};
    static constexpr RemoteConfigDefault<int> moveSpeed{Key::KEY_CONFIG_MOVE_SPEED, 40, 50};
    static constexpr RemoteConfigDefault<int> rotationSpeed{Key::KEY_CONFIG_ROTATION_SPEED, 200,
                                                            250};
    static constexpr RemoteConfigDefault<int> maxRotationSpeed{Key::KEY_CONFIG_MAX_ROTATION_SPEED,
                                                               100, 100};
    static constexpr RemoteConfigDefault<float> lifUpFactor{Key::KEY_CONFIG_LIF_UP_FACTOR, 0.9f,
                                                            1.0f};
    static constexpr RemoteConfigDefault<float> givingLifUpFactor{
        Key::KEY_CONFIG_GIVING_LIF_UP_FACTOR, 0.8f, 0.9f};
};
