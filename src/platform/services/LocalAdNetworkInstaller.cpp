#include "platform/services/LocalAdNetworkInstaller.h"

#include <memory>

#include "ads/DIContainer.h"
#include "components/MainThreadHelper.h"
#include "framework/OrinLog.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/NetworkReachabilityService.h"

using Orin::Core::Architecture::Helper::MainThreadHelper;

void LocalAdNetworkInstaller::InstallBindings(DIContainer& container) const {
    if (!container.HasBinding<INetworkReachability>()) {
        container.BindInstance<INetworkReachability>(std::make_shared<NetworkReachabilityService>(
            NetworkReachabilityService::FromSettings(settingsFile_)));
    }
    if (container.HasBinding<IAdNetworkSdk>()) return;
    LocalAdNetworkSettings settings = LocalAdNetworkSettings::Load(settingsFile_);
    MainThreadHelper::Instance();  // made here, on the main thread: the worker cannot make it
    container.BindInstance<IAdNetworkSdk>(std::make_shared<LocalAdNetwork>(
        std::move(settings), *overlay_, [](std::function<void()> action) {
            if (MainThreadHelper* helper = MainThreadHelper::Existing()) {
                helper->DispatchToMainThread(std::move(action));
            } else {
                Orin::Core::OrinLog::LogWarning(
                    "ad network callback dropped: no main-thread helper");
            }
        }));
}
