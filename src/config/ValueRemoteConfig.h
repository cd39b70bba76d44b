// The remotely tuned values that the motion and rating code read directly, kept in the run context.
#pragma once

#include "config/RemoteConfigDefaults.h"
#include "framework/RunContext.h"

// Each value holds its initial value from the start of a run until the copy sequence of the
// remote configuration client overwrites it. Main thread only.
struct RemoteValues {
    using Defaults = RemoteConfigDefaults;

    int levelStartRate = Defaults::levelStartRate.initial;
    int distanceShowRate = Defaults::distanceShowRate.initial;
    float speedWater = Defaults::speedWater.initial;
    int moveSpeed = Defaults::moveSpeed.initial;
    int rotationSpeed = Defaults::rotationSpeed.initial;
    int maxRotationSpeed = Defaults::maxRotationSpeed.initial;
    float lifUpFactor = Defaults::lifUpFactor.initial;
    float givingLifUpFactor = Defaults::givingLifUpFactor.initial;
};

// The static names the game reads them by, each forwarding to the current run's value.
struct ValueRemoteConfig {
    using Defaults = RemoteConfigDefaults;
    template <auto Member>
    using Value = Orin::Core::RunValue<Member>;

    static constexpr Value<&RemoteValues::levelStartRate> levelStartRate{};
    static constexpr Value<&RemoteValues::distanceShowRate> distanceShowRate{};
    static constexpr Value<&RemoteValues::speedWater> speedWater{};
    static constexpr Value<&RemoteValues::moveSpeed> moveSpeed{};
    static constexpr Value<&RemoteValues::rotationSpeed> rotationSpeed{};
    static constexpr Value<&RemoteValues::maxRotationSpeed> maxRotationSpeed{};
    static constexpr Value<&RemoteValues::lifUpFactor> lifUpFactor{};
    static constexpr Value<&RemoteValues::givingLifUpFactor> givingLifUpFactor{};

    // Puts every value back to its initial value, as at a fresh launch.
    static void ResetToInitial() { Orin::Core::RunContext::Current().Get<RemoteValues>() = {}; }
};
