#include "flow/UndoButton.h"

#include <stdexcept>

#include "ads/AdsManager.h"
#include "analytics/EventFacebook.h"
#include "analytics/FirebaseLogEvent.h"
#include "analytics/KeyLogEvent.h"
#include "analytics/MyAnalytics.h"
#include "analytics/PosWatchVideo.h"
#include "analytics/StateInGame.h"
#include "engine/GameObject.h"
#include "flow/Entry.h"
#include "flow/UndoManager.h"
#include "persistence/PlayerDataObject.h"
#include "persistence/PlayerDataSaver.h"
#include "playfield/tube/TubeMovement.h"

namespace {
using Position = FirebaseLogEvent::PositionShownVideo;

PlayerData& Record() {
    Entry* entry = Entry::Instance();
    if (!entry || !entry->playerDataObject) {
        throw std::logic_error("UndoButton needs the scene root and its player record");
    }
    return entry->playerDataObject->Data();
}
}  // namespace

void UndoButton::RefreshView() {
    const int count = Record().availableUndoCount;
    countText = std::to_string(count);
    const bool empty = count <= 0;
    if (videoObject) videoObject->SetActive(empty);
    if (empty) FirebaseLogEvent::LogEventShowPositionVideoImpression(Position::Undo);
}

void UndoButton::HandleClick() {
    PlayerData& data = Record();
    if (data.availableUndoCount <= 0) {
        FirebaseLogEvent::LogEventShowPositionVideoShow(Position::Undo);
        EventFacebook* services = EventFacebook::instance();
        if (services && services->adsManager)
            services->adsManager->ShowVideo([this] { OnRewarded(); });
        return;
    }
    if (!PerformUndo()) return;
    FirebaseLogEvent::LogEventLevelUndo(data.MaxLevelReached());
    --data.availableUndoCount;
    RequestSave();
    RefreshView();
    KeyLogEvent::AddInt(KeyLogEvent::UNDO_TOTAL);
}

void UndoButton::RequestSave() {
    // The stock is the player's: a spent or earned undo is written with this frame.
    Entry* entry = Entry::Instance();
    if (entry && entry->playerDataSaver) entry->playerDataSaver->SetSaveThisFrame(true);
}

bool UndoButton::PerformUndo() {
    if (TubeMovement::IsTransfering()) return false;
    Entry* entry = Entry::Instance();
    return entry && entry->undoManager && entry->undoManager->TryPerformingUndo();
}

void UndoButton::OnRewarded() {
    EventFacebook::LogEventFacebookAds5X();
    EventFacebook::LogEventFacebookRewardedShown();
    Plume::MyAnalytics::FirebaseLogEventWatchVideo(PosWatchVideo::Undo);
    Record().availableUndoCount =
        PlayerData::SaturatingAdd(Record().availableUndoCount, WatchAdsGain);
    RequestSave();
    RefreshView();
    Plume::MyAnalytics::FirebaseLogEventStateGame(StateInGame::AddUndo);
    FirebaseLogEvent::LogEventShowPositionVideoReward(Position::Undo,
                                                      FirebaseLogEvent::TypeRewardVideo::Undo);
}
