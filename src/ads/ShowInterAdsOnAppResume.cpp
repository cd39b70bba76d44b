#include "ads/ShowInterAdsOnAppResume.h"

#include "ads/AdsManager.h"
#include "analytics/EventFacebook.h"
#include "analytics/MyAnalytics.h"
#include "analytics/PosShowInter.h"
#include "engine/Time.h"

void ShowInterAdsOnAppResume::OnApplicationFocus(bool focused) {
    if (attempt_.Running()) StopRoutine(attempt_);
    if (!focused || Time::realtimeSinceStartup() < minSeconds) return;
    attempt_ = StartRoutine(Attempt());
}

Routine ShowInterAdsOnAppResume::Attempt() {
    // Two frames let the resumed app settle (and a just-closed ad hand back its pause) first.
    co_await NextFrame{};
    co_await NextFrame{};
    AdsManager* manager = adsManager;
    if (!manager && EventFacebook::instance()) manager = EventFacebook::instance()->adsManager;
    if (!manager) co_return;
    manager->ShowInter(
        [] { Plume::MyAnalytics::FirebaseLogEventShowInter(PosShowInter::OnResume); });
}
