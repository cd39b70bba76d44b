// Runs the remote configuration client beside the services root, on the root's kept object.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "framework/CallbackList.h"

class AdsManager;
class FirebaseRemoteConfig;
class IRemoteConfigService;

// Added by the assembly after the root: the client starts once the root has woken and, from the
// first frame, hands the ad policy its values. The client's routines run on this component and
// stop with it; beside a second root (which removes itself) nothing starts.
class RemoteConfigHost final : public Component {
public:
    IRemoteConfigService* service = nullptr;
    AdsManager* adsManager = nullptr;

    // Null without a service, or beside a root that is not the live one.
    FirebaseRemoteConfig* Client() const { return client_.get(); }

    RemoteConfigHost();
    ~RemoteConfigHost() override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::unique_ptr<FirebaseRemoteConfig> client_;
    Orin::Core::Subscription fetched_;
};
