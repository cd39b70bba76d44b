#include "flow/AddTubeButton.h"

#include <stdexcept>

#include "ads/AdsManager.h"
#include "analytics/EventFacebook.h"
#include "analytics/FirebaseLogEvent.h"
#include "analytics/MyAnalytics.h"
#include "analytics/PosWatchVideo.h"
#include "analytics/StateInGame.h"
#include "engine/GameObject.h"
#include "flow/LevelSpawner.h"
#include "playfield/layout/LevelDrawer.h"
#include "playfield/tube/TubeMovement.h"

namespace {
using Position = FirebaseLogEvent::PositionShownVideo;
}  // namespace

void AddTubeButton::Awake() {
    if (!levelSpawner) throw std::logic_error("AddTubeButton needs the level spawner");
    spawned = levelSpawner->OnSpawnedLevelEntry.Subscribe([this] { SetAvailable(true); });
}

void AddTubeButton::OnDestroy() {
    spawned.Reset();
}

void AddTubeButton::SetAvailable(bool available) {
    interactable = available;
    if (normalButtonObject) normalButtonObject->SetActive(available);
    if (disabledButtonObject) disabledButtonObject->SetActive(!available);
}

void AddTubeButton::HandleClick() {
    if (TubeMovement::IsTransfering()) return;
    FirebaseLogEvent::LogEventShowPositionVideoShow(Position::AddTube);
    EventFacebook* services = EventFacebook::instance();
    if (services && services->adsManager) services->adsManager->ShowVideo([this] { OnRewarded(); });
}

void AddTubeButton::OnRewarded() {
    EventFacebook::LogEventFacebookAds5X();
    EventFacebook::LogEventFacebookRewardedShown();
    Plume::MyAnalytics::FirebaseLogEventWatchVideo(PosWatchVideo::AddTube);
    SetAvailable(false);
    if (levelDrawer) levelDrawer->AddEmptyTube();
    Plume::MyAnalytics::FirebaseLogEventStateGame(StateInGame::AddTube);
    FirebaseLogEvent::LogEventShowPositionVideoReward(Position::AddTube,
                                                      FirebaseLogEvent::TypeRewardVideo::Tube);
}
