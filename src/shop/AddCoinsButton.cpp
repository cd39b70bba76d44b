#include "shop/AddCoinsButton.h"

#include <algorithm>
#include <cmath>

#include "ads/AdsManager.h"
#include "analytics/EventFacebook.h"
#include "analytics/FirebaseLogEvent.h"
#include "analytics/MyAnalytics.h"
#include "analytics/PosWatchVideo.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/UIButton.h"
#include "engine/UIText.h"
#include "persistence/PlayerDataObject.h"

using Position = FirebaseLogEvent::PositionShownVideo;

std::string AddCoinsButton::CountdownText(double remaining) {
    const auto whole = static_cast<long long>(std::floor(std::max(remaining, 0.0)));
    const long long seconds = whole % 60;
    return std::to_string(whole / 60) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds);
}

std::string AddCoinsButton::RunningText(double remaining) const {
    // The running second shows from the start: a minute's wait opens on 0:59, not 1:00.
    return CountdownText(std::min(remaining, static_cast<double>(countdownSeconds) - 1e-3));
}

double AddCoinsButton::Now() const {
    return now ? now() : Time::realtimeSinceStartup();
}

void AddCoinsButton::OnEnable() {
    CheckCooldown();
}

void AddCoinsButton::CheckCooldown() {
    const double elapsed = Now() - lastTimeWatched;
    isCountingDown = elapsed < countdownSeconds;
    if (button) button->interactable = !isCountingDown;
    if (countdownObject) countdownObject->SetActive(isCountingDown);
    if (isCountingDown && countdownText)
        countdownText->text = RunningText(countdownSeconds - elapsed);
}

void AddCoinsButton::Update() {
    if (!isCountingDown) return;
    const double remaining = countdownSeconds - (Now() - lastTimeWatched);
    if (remaining <= 0) {
        CheckCooldown();
        return;
    }
    if (countdownText) countdownText->text = RunningText(remaining);
}

void AddCoinsButton::HandlTap() {
    if (isCountingDown) return;
    FirebaseLogEvent::LogEventShowPositionVideoShow(Position::Shop);
    EventFacebook* services = EventFacebook::instance();
    if (services && services->adsManager) services->adsManager->ShowVideo([this] { OnRewarded(); });
}

void AddCoinsButton::OnRewarded() {
    if (playerDataObject) playerDataObject->Data().AddCoins(coinsAmount);
    FirebaseLogEvent::LogEventEconomyEarn(isTabTube
                                              ? FirebaseLogEvent::PosErnCoin::WatchVideoInShopTube
                                              : FirebaseLogEvent::PosErnCoin::WatchVideoInShopTheme,
                                          coinsAmount);
    EventFacebook::LogEventFacebookRewardedShown();
    EventFacebook::LogEventFacebookAds5X();
    lastTimeWatched = Now();
    CheckCooldown();
    Plume::MyAnalytics::FirebaseLogEventWatchVideo(isTabTube ? PosWatchVideo::RandomTube
                                                             : PosWatchVideo::RandomTheme);
    FirebaseLogEvent::LogEventShowPositionVideoReward(Position::Shop,
                                                      FirebaseLogEvent::TypeRewardVideo::Coin);
}
