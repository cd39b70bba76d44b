#include "ads/DIAds.h"

#include "ads/AdsManager.h"
#include "ads/DIContainer.h"
#include "ads/IAdNetworkSdk.h"
#include "ads/INetworkReachability.h"

void DIAds::InstallBindings(DIContainer& container) const {
    container.BindSingle<AdsManager>(
        [](DIContainer& c) {
            AdsManager::Hooks hooks;
            if (c.HasBinding<AdsManager::Hooks>()) hooks = c.Resolve<AdsManager::Hooks>();
            return std::make_shared<AdsManager>(c.Resolve<ScriptableAdsID::IdAds>(),
                                                c.Resolve<IAdNetworkSdk>(),
                                                c.Resolve<INetworkReachability>(), hooks);
        },
        DIContainer::Creation::WhenBuilt);
}
