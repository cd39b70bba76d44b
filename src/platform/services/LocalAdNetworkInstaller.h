// Binds this machine's stand-ins for the ad network SDK and the reachability report, both set up
// from the ads settings file, so the ad front can be made by the container.
#pragma once

#include <filesystem>
#include <functional>

class DIContainer;
class IAdOverlay;

class LocalAdNetworkInstaller {
public:
    // The overlay must outlive the container.
    LocalAdNetworkInstaller(std::filesystem::path settingsFile, IAdOverlay& overlay)
        : settingsFile_(std::move(settingsFile)), overlay_(&overlay) {}

    // Binds IAdNetworkSdk (a LocalAdNetwork posting through the main-thread helper) and
    // INetworkReachability, each unless bound already. Throws on a bad settings file.
    void InstallBindings(DIContainer& container) const;

private:
    std::filesystem::path settingsFile_;
    IAdOverlay* overlay_;
};
