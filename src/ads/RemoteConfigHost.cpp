#include "ads/RemoteConfigHost.h"

#include "ads/AdsManager.h"
#include "ads/FirebaseRemoteConfig.h"
#include "analytics/EventFacebook.h"
#include "engine/GameObject.h"

RemoteConfigHost::RemoteConfigHost() = default;
RemoteConfigHost::~RemoteConfigHost() = default;

void RemoteConfigHost::Awake() {
    const EventFacebook* root = gameObject().Get<EventFacebook>();
    if (!service || (root && EventFacebook::instance() != root)) return;
    client_ = std::make_unique<FirebaseRemoteConfig>(*service, *this);
}

void RemoteConfigHost::Start() {
    if (client_ && adsManager) StartRoutine(client_->GetAdPolicyValues(*adsManager));
}

void RemoteConfigHost::OnDestroy() {
    client_.reset();
}
