// The connectivity probe of the ad front: is the network reachable through a carrier or a LAN.
#pragma once

class INetworkReachability;

class InternetInGame {
public:
    explicit InternetInGame(const INetworkReachability& reachability)
        : reachability_(&reachability) {}

    // Reports the kind of link only; it does not test that a server answers.
    bool InternetIsConnected() const;
    // Opens the device's Wi-Fi settings where the platform has such a screen; no flow calls it.
    void RedirectWifiSetting() const;

private:
    const INetworkReachability* reachability_;
};
