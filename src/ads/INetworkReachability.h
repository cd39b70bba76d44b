// The device's report of how the network can be reached (the kind of link, not a server test).
#pragma once

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

class INetworkReachability {
public:
    virtual ~INetworkReachability() = default;
    // Any thread; cheap enough to ask on every rewarded-video request.
    virtual NetworkReachability InternetReachability() const = 0;
};
