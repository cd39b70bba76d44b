#include "flow/NextLevelButton.h"

#include <algorithm>
#include <stdexcept>

#include "ads/AdsManager.h"
#include "analytics/EventFacebook.h"
#include "analytics/FirebaseLogEvent.h"
#include "analytics/MyAnalytics.h"
#include "analytics/PosShowInter.h"
#include "analytics/PosWatchVideo.h"
#include "analytics/TimeUpdate.h"
#include "engine/GameObject.h"
#include "flow/Entry.h"
#include "flow/GameStateManager.h"
#include "flow/LevelSpawner.h"
#include "flow/PourStars.h"
#include "persistence/PlayerDataObject.h"

namespace {
using Position = FirebaseLogEvent::PositionShownVideo;

PlayerData& Record() {
    Entry* entry = Entry::Instance();
    if (!entry || !entry->playerDataObject)
        throw std::logic_error("NextLevelButton needs the scene root and its player record");
    return entry->playerDataObject->Data();
}

AdsManager* Ads() {
    EventFacebook* services = EventFacebook::instance();
    return services ? services->adsManager : nullptr;
}
}  // namespace

WinRewards NextLevelButton::Rewards() {
    Entry* entry = Entry::Instance();
    const LevelSource* source =
        entry && entry->levelSpawner ? entry->levelSpawner->CurrentSource() : nullptr;
    if (!source) throw std::logic_error("NextLevelButton needs the won level's source");
    return source->Rewards();
}

void NextLevelButton::Awake() {
    lastWatchedLevel = std::max(Record().MaxLevelReached(), minLevel);
}

bool NextLevelButton::ShouldWatchAds() const {
    const std::int32_t m = Record().MaxLevelReached();
    return m >= minLevel && m - lastWatchedLevel >= levelCount;
}

void NextLevelButton::OnShown() {
    TimeUpdate* time = TimeUpdate::instance();
    if (time) time->SetScreenGame(ScreenGame::Win);
    FirebaseLogEvent::LogEventScreenGameWin();
    FirebaseLogEvent::LogEventShowPositionVideoImpression(Position::X3Coin);
    if (watchVideoIcon) watchVideoIcon->SetActive(ShouldWatchAds());

    const std::int32_t m = Record().MaxLevelReached();
    if (m == 3) FirebaseLogEvent::LogEventTutorialComplete();
    FirebaseLogEvent::LogEventLevelPlayTime(m);
    FirebaseLogEvent::LogEventResetTotal(m);
    FirebaseLogEvent::LogEventLevelUndoTotal(m);
    FirebaseLogEvent::LogEventCompleteLevel5X(m);
    if (time) {
        time->LogEventTimePlayALevel(m);
        std::optional<FirebaseLogEvent::LevelPours> pours;
        if (const auto count = PourStars::OfCurrentLevel()) pours = {{count->pours, count->best}};
        time->LogEventEndLevel(m, pours);
    }
}

void NextLevelButton::NextLevel(bool useX3) {
    EventFacebook::LogEventFacebookAds5X();
    if (useX3) {
        FirebaseLogEvent::LogEventShowPositionVideoShow(Position::X3Coin);
        // No ad front, no connection or no video ready: nothing happens, the plain path stays.
        if (AdsManager* ads = Ads()) ads->ShowVideo([this] { OnRewarded(); });
        return;
    }
    EventFacebook* services = EventFacebook::instance();
    if (services)
        services->SetPositionShowInter(FirebaseLogEvent::PositionShowInter::AfterPopupWin);
    if (AdsManager* ads = Ads()) {
        ads->ShowInter([this] { OnCloseInter(); });
    } else {
        // Without an ad front no interstitial can be due: the close runs at once.
        OnCloseInter();
    }
}

void NextLevelButton::OnCloseInter() {
    // The win stored its reward with its own save; it is paid here once (or at the next launch
    // if the run ends before the player goes on).
    const double paid = Record().PayPendingReward();
    if (paid > 0)
        FirebaseLogEvent::LogEventEconomyEarn(FirebaseLogEvent::PosErnCoin::PopupWin,
                                              static_cast<int>(paid));
    Plume::MyAnalytics::FirebaseLogEventShowInter(PosShowInter::NextLevel);
    NextLevelImmediately();
}

void NextLevelButton::OnRewarded() {
    PlayerData& data = Record();
    // The video replaces the plain reward (300, never 300 + 100) stored with the win.
    const double reward = Rewards().video;
    data.DropPendingReward();
    data.AddCoins(reward);
    lastWatchedLevel = data.MaxLevelReached();
    NextLevelImmediately();
    EventFacebook::LogEventFacebookRewardedShown();
    Plume::MyAnalytics::FirebaseLogEventWatchVideo(PosWatchVideo::X3Coin);
    FirebaseLogEvent::LogEventShowPositionVideoReward(Position::X3Coin,
                                                      FirebaseLogEvent::TypeRewardVideo::Coin);
    FirebaseLogEvent::LogEventEconomyEarn(FirebaseLogEvent::PosErnCoin::PopupWin,
                                          static_cast<int>(reward));
}

void NextLevelButton::NextLevelImmediately() {
    FirebaseLogEvent::LogEventALevelStart(Record().MaxLevelReached() + 1);
    FirebaseLogEvent::LogEventShowPositionVideoImpression(Position::AddTube);
    Entry* entry = Entry::Instance();
    if (entry && entry->gameStateManager) entry->gameStateManager->SwitchToBeat();
    if (numLevel > 5) onNextLevel.Invoke();
    if (numLevel == 10)
        EventFacebook::LogEventPassLvl10();
    else if (numLevel == 5)
        EventFacebook::LogEventPassLvl5();
    if (TimeUpdate* time = TimeUpdate::instance()) {
        time->LogEventScreenView();
        time->SetScreenGame(ScreenGame::GamePlay);
    }
}
