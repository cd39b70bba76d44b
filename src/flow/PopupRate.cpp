#include "flow/PopupRate.h"

#include "analytics/FirebaseLogEvent.h"
#include "analytics/ScreenGame.h"
#include "analytics/TimeUpdate.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/UIImage.h"
#include "flow/AppInfo.h"
#include "flow/RateIngame.h"

void PopupRate::Awake() {
    linkGame = "market://details?id=" + Application::identifier();
}

void PopupRate::OnEnable() {
    ShowStars(-1);
    if (thanks) thanks->Hide();
}

void PopupRate::ShowStars(std::int32_t lastLit) {
    for (std::size_t i = 0; i < imageStars.size(); ++i)
        if (imageStars[i])
            imageStars[i]->color = spritesStar[static_cast<std::int32_t>(i) <= lastLit ? 1 : 0];
}

void PopupRate::OnClickBtnStar(std::int32_t index) {
    if (submitting) return;
    ShowStars(index);
    numStarRate = index;
}

void PopupRate::OnClickSubmit() {
    if (submitting || !rateIngame) return;
    FirebaseLogEvent::LogEventUserSubmitRate(numStarRate, rateIngame->timesShowRate());
    submitting = true;
    if (thanks) thanks->Show();
    // On the prompt's object: hiding the popup must not cut its own sequence short.
    rateIngame->StartRoutine(SubmitSequence(numStarRate > 2));
}

Routine PopupRate::SubmitSequence(bool goToStore) {
    co_await WaitSeconds{SubmitWait};
    if (goToStore) {
        GotoLinkGame();
        rateIngame->SetRated();
    }
    co_await WaitSeconds{SubmitWait};
    submitting = false;
    gameObject().Hide();
    if (rateIngame && rateIngame->isRateImmediate && reopenMenu) reopenMenu();
    Leave();
}

void PopupRate::OnClosePopup() {
    if (submitting) return;
    gameObject().Hide();
    // Opened from the menu: back to the menu, which the tracking below then sees.
    if (rateIngame && rateIngame->isRateImmediate && reopenMenu) reopenMenu();
    if (TimeUpdate* tracker = TimeUpdate::instance())
        tracker->SetScreenGame(menu && menu->activeInHierarchy() ? ScreenGame::Menu
                                                                 : ScreenGame::GamePlay);
    if (rateIngame)
        FirebaseLogEvent::LogEventUserDontRate(rateIngame->positionRate,
                                               rateIngame->timesShowRate());
    Leave();
}

void PopupRate::Leave() {
    if (!rateIngame) return;
    if (rateIngame->isRateImmediate)
        rateIngame->isRateImmediate = false;
    else
        rateIngame->ShowPopupEndGame();
}

void PopupRate::GotoLinkGame() const {
    AppInfo::OpenStoreLink(linkGame);
}
