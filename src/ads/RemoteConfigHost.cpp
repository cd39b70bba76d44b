#include "ads/RemoteConfigHost.h"

#include "ads/AdsManager.h"
#include "analytics/EventFacebook.h"
#include "analytics/FirebaseLogEvent.h"
#include "config/FirebaseRemoteConfig.h"
#include "engine/GameObject.h"

RemoteConfigHost::RemoteConfigHost() = default;
RemoteConfigHost::~RemoteConfigHost() = default;

void RemoteConfigHost::Awake() {
    const EventFacebook* root = gameObject().Get<EventFacebook>();
    if (!service || (root && EventFacebook::instance() != root)) return;
    client_ = std::make_unique<FirebaseRemoteConfig>(*service, *this);
    fetched_ = client_->OnFetchCompleted.Subscribe([] { FirebaseLogEvent::LogEventFirstOpen(); });
}

void RemoteConfigHost::Start() {
    if (client_ && adsManager) StartRoutine(client_->GetAdPolicyValues(*adsManager));
}

void RemoteConfigHost::OnDestroy() {
    fetched_.Reset();
    client_.reset();
}
