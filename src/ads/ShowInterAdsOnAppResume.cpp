#include "ads/ShowInterAdsOnAppResume.h"

#include "ads/AdsManager.h"
#include "ads/PosShowInter.h"
#include "analytics/MyAnalytics.h"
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
    if (!adsManager) co_return;
    adsManager->ShowInter([] { Plume::MyAnalytics::FirebaseLogEventShowInter(PosShowInter::OnResume); });
}
