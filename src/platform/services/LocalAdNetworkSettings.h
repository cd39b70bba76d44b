// How the local ad network behaves: its published test ids, delays, fill rate and ad lengths.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "ads/IDAds.h"

struct LocalAdNetworkSettings {
    IDAds testIds;                      // what the network publishes as its test ids
    double initDelaySeconds = 0.5;      // from Initialize to its completion
    double loadDelaySeconds = 1.0;      // from a load request to its result
    double fillRate = 1.0;              // share of requests that get an ad, 0..1
    std::optional<std::uint32_t> seed;  // fixed fills for a repeatable run; none: random
    float interstitialClosableAfterSeconds = 5;
    float rewardedSeconds = 15;

    // The "localNetwork" object of the ads settings file; missing entries keep the defaults.
    // A file that is not JSON, or a value of the wrong type or out of range, throws naming the
    // file.
    static LocalAdNetworkSettings Load(const std::filesystem::path& file);
};
