#include "flow/RateIngame.h"

#include "config/ValueRemoteConfig.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/UIButton.h"
#include "flow/AppInfo.h"
#include "flow/PopupRate.h"
#include "persistence/PlayerDataObject.h"
#include "playfield/feedback/DeviceVibration.h"

void RateIngame::Awake() {
    // The popup's taps vibrate; read the player's setting before the first one.
    (void)DeviceVibration::IsEnable();
    if (instance_ && instance_ != this) {
        gameObject().Destroy();
        return;
    }
    instance_ = this;
    if (!prefs) return;
    if (!prefs->HasKey(keyRate)) {
        prefs->SetInt(keyRate, 0);
        prefs->TrySave();
    } else if (prefs->GetInt(keyRate) == 1 && popupRate) {
        // Sent to the store once: the popup is not needed again in this run.
        popupRate->gameObject().Destroy();
        popupRate = nullptr;
    }
}

void RateIngame::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

bool RateIngame::IsRate5Star() const {
    return prefs && prefs->GetInt(keyRate) == 1;
}

bool RateIngame::PopupShown() const {
    return popupRate && !popupRate->gameObject().IsDestroyPending() &&
           popupRate->gameObject().activeSelf();
}

void RateIngame::SetRated() {
    if (!prefs) return;
    prefs->SetInt(keyRate, 1);
    prefs->TrySave();
}

void RateIngame::ShowPopupRate() {
    // The menu's popup is open as the win's moment comes: that popup now stands for the win's,
    // so closing it brings the win screen (else the level would wait for ever).
    if (PopupShown()) {
        isRateImmediate = false;
        return;
    }
    positionRate = FirebaseLogEvent::PositionRate::GamePlay;
    const std::int32_t reached = playerDataObject ? playerDataObject->Data().MaxLevelReached() : -1;
    const int start = ValueRemoteConfig::levelStartRate;
    if (IsRate5Star() || reached < start || !popupRate) {
        ShowPopupEndGame();
        return;
    }
    if (reached > start) {
        ++countLevelToShowPopupRate;
        if (countLevelToShowPopupRate != ValueRemoteConfig::distanceShowRate) {
            ShowPopupEndGame();
            return;
        }
        countLevelToShowPopupRate = 0;
    }
    ShowRate(FirebaseLogEvent::PositionRate::GamePlay);
}

void RateIngame::ShowPopupRateImmediate() {
    positionRate = FirebaseLogEvent::PositionRate::Menu;
    isRateImmediate = true;
    // Removed after an earlier trip to the store: the player asked to rate, so the store
    // page opens straight away.
    if (!popupRate) {
        AppInfo::OpenStoreLink(AppInfo::GetRatingUrl());
        return;
    }
    ShowRate(FirebaseLogEvent::PositionRate::Menu);
}

void RateIngame::ShowRate(FirebaseLogEvent::PositionRate position) {
    popupRate->gameObject().Show();
    ++timesShowRate_;
    FirebaseLogEvent::LogEventPositionShowRate(position, timesShowRate_);
}

void RateIngame::ShowPopupEndGame() {
    if (popupEndGame) popupEndGame();
}

void RateIngame::OnClickDoRandomTube() {
    StartRoutine(DoRandomTube());
}

Routine RateIngame::DoRandomTube() {
    co_await WaitSeconds{0.3f};
    if (popupShop) popupShop->Show();
    co_await WaitSeconds{0.2f};
    if (tubeButton) tubeButton->Click();
    co_await WaitSeconds{1.0f};
    if (!doRandomTube.Empty()) doRandomTube.Invoke();
}
