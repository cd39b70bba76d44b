// The device's reachability report on this machine: a non-loopback interface that is up means a
// local area network; a setting or a test can force the answer.
#pragma once

#include <atomic>
#include <filesystem>
#include <optional>
#include <string_view>

#include "ads/INetworkReachability.h"

class NetworkReachabilityService final : public INetworkReachability {
public:
    NetworkReachabilityService() = default;
    explicit NetworkReachabilityService(std::optional<NetworkReachability> forced) {
        Force(forced);
    }
    NetworkReachabilityService(const NetworkReachabilityService& other)
        : forced_(other.forced_.load()) {}

    // The "reachability" entry of the ads settings file: "auto" (or absent) asks the system;
    // "offline", "lan" or "carrier" force that answer. Anything else throws naming the file.
    static NetworkReachabilityService FromSettings(const std::filesystem::path& file);
    // "auto" gives nothing; unknown text gives nothing and sets ok to false.
    static std::optional<NetworkReachability> ParseOverride(std::string_view text, bool& ok);

    NetworkReachability InternetReachability() const override;
    // Nothing means: ask the system.
    void Force(std::optional<NetworkReachability> reachability);

    // Whether any interface other than loopback is up and running with an IP address.
    static bool HasNonLoopbackInterfaceUp();

private:
    static constexpr int kAsk = -1;
    std::atomic<int> forced_{kAsk};
};
