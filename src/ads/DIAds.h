// Installs the ad front in the container: one AdsManager, made as soon as the container is built.
#pragma once

class DIContainer;

class DIAds {
public:
    // Needs ScriptableAdsID::IdAds, IAdNetworkSdk and INetworkReachability bound;
    // AdsManager::Hooks is used when bound.
    void InstallBindings(DIContainer& container) const;
};
