#include "flow/GameStateManager.h"

#include <stdexcept>

#include "ads/AdsManager.h"
#include "analytics/EventFacebook.h"
#include "analytics/FirebaseLogEvent.h"
#include "analytics/KeyLogEvent.h"
#include "analytics/MyAnalytics.h"
#include "analytics/PosShowInter.h"
#include "analytics/StateInGame.h"
#include "flow/Entry.h"
#include "flow/LevelSource.h"
#include "flow/LevelSpawner.h"
#include "persistence/PlayerDataObject.h"

namespace {
PlayerData& Record() {
    Entry* entry = Entry::Instance();
    if (!entry || !entry->playerDataObject) {
        throw std::logic_error("GameStateManager needs the scene root and its player record");
    }
    return entry->playerDataObject->Data();
}
}  // namespace

void GameStateManager::SetCurrentState(GameState value) {
    if (value == currentState) return;
    const GameState old = currentState;
    currentState = value;
    try {
        OnStateChanged.Invoke();
    } catch (...) {
        // The listeners that ran saw the new phase, but the switch did not happen.
        currentState = old;
        throw;
    }
}

void GameStateManager::SwitchToPrepare() {
    if (currentState != GameState::Prepare) SetCurrentState(GameState::Prepare);
}

void GameStateManager::SwitchToBeat() {
    if (currentState == GameState::Beat) return;
    removedObstacleFlag = false;
    OnBeforeBeat.Invoke();
    SetCurrentState(GameState::Beat);
}

void GameStateManager::SwitchToOver(bool won) {
    if (currentState != GameState::Beat) return;
    PlayerData& data = Record();
    // What a win does to the record is the rule of the level's kind (the campaign levels up):
    // the source that dealt the level decides. Checked before anything changes.
    const LevelSpawner* spawner = Entry::Instance()->levelSpawner;
    const LevelSource* source = spawner ? spawner->CurrentSource() : nullptr;
    if (won && !source) throw std::logic_error("GameStateManager needs the won level's source");
    wonFlag = won;
    data.IncreaseGameCount();
    ++gameCountThisSession;
    if (won) {
        source->ApplyWin(data, spawner->IsRepeatedLevel());
        // What the win pays is stored with it (the win's save writes both) and paid when the
        // player goes on, or at the next launch if the run ends first.
        data.AddPendingReward(source->Rewards().plain);
    }
    SetCurrentState(GameState::Over);
}

void GameStateManager::ResetCurrentGame() {
    EventFacebook* services = EventFacebook::instance();
    if (!services || !services->adsManager) {
        // No ad front (a headless run without services): nothing can be due, so close at once.
        OnResetGame();
        return;
    }
    services->adsManager->ShowInter([this] { OnResetGame(); });
}

void GameStateManager::OnResetGame() {
    if (currentState == GameState::Over) return;
    KeyLogEvent::AddInt(KeyLogEvent::RESET_TOTAL);
    OnReset.Invoke();
    Plume::MyAnalytics::FirebaseLogEventShowInter(PosShowInter::ReStart);
    EventFacebook::LogEventFacebookAds5X();
    Plume::MyAnalytics::FirebaseLogEventStateGame(StateInGame::Restart);
    FirebaseLogEvent::LogEventResetLevel(Record().MaxLevelReached());
    FirebaseLogEvent::LogEventShowPositionVideoImpression(
        FirebaseLogEvent::PositionShownVideo::AddTube);
}

void GameStateManager::UndoLastStep() {
    if (!OnUndo.Empty()) OnUndo.Invoke();
}
