#include "platform/services/NetworkReachabilityService.h"

#include <fstream>
#include <stdexcept>
#include <string>

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <nlohmann/json.hpp>

std::optional<NetworkReachability> NetworkReachabilityService::ParseOverride(std::string_view text,
                                                                             bool& ok) {
    ok = true;
    if (text == "auto") return std::nullopt;
    if (text == "offline") return NetworkReachability::NotReachable;
    if (text == "lan") return NetworkReachability::ReachableViaLocalAreaNetwork;
    if (text == "carrier") return NetworkReachability::ReachableViaCarrierDataNetwork;
    ok = false;
    return std::nullopt;
}

NetworkReachabilityService NetworkReachabilityService::FromSettings(
    const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return NetworkReachabilityService();
    const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object())
        throw std::runtime_error("ads settings " + file.string() + ": not a JSON object");
    auto it = root.find("reachability");
    if (it == root.end()) return NetworkReachabilityService();
    bool ok = it->is_string();
    std::optional<NetworkReachability> forced;
    if (ok) forced = ParseOverride(it->get<std::string>(), ok);
    if (!ok)
        throw std::runtime_error("ads settings " + file.string() +
                                 ": \"reachability\" must be auto, offline, lan or carrier");
    return NetworkReachabilityService(forced);
}

NetworkReachability NetworkReachabilityService::InternetReachability() const {
    const int forced = forced_.load();
    if (forced != kAsk) return static_cast<NetworkReachability>(forced);
    return HasNonLoopbackInterfaceUp() ? NetworkReachability::ReachableViaLocalAreaNetwork
                                       : NetworkReachability::NotReachable;
}

void NetworkReachabilityService::Force(std::optional<NetworkReachability> reachability) {
    forced_.store(reachability ? static_cast<int>(*reachability) : kAsk);
}

bool NetworkReachabilityService::HasNonLoopbackInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (const ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
        if (!entry->ifa_addr) continue;
        const int family = entry->ifa_addr->sa_family;
        const unsigned flags = entry->ifa_flags;
        found = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) &&
                (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return found;
}
