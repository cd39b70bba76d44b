#include "flow/GameOverActionController.h"

#include "engine/PlayerPrefs.h"
#include "flow/AskRatingLogic.h"
#include "flow/NativeReviewRequest.h"

void GameOverActionController::Start() {
    // A restart that reloaded the scene is counted by the next scene's controller.
    if (!gameRestartedWithLoadingScene) return;
    gameRestartedWithLoadingScene = false;
    DoAction(gameRestartCountIncrement);
}

void GameOverActionController::DoAction(float gamesCountIncrement) {
    Load();
    gamesCount += gamesCountIncrement;
    if (ShouldAskRating()) {
        ++nextAskRatingThresholdId;
        if (!NativeReviewRequest::RequestReview()) onShouldShowAskRating.Invoke();
    } else {
        onShouldShowAds.Invoke();
    }
    Save();
}

bool GameOverActionController::ShouldAskRating() const {
    if (isRated || !askRatingLogic) return false;
    return askRatingLogic->ShouldAskRating(nextAskRatingThresholdId, gamesCount);
}

void GameOverActionController::SetRated() {
    isRated = true;
    Save();
}

void GameOverActionController::Load() {
    if (!prefs) return;
    gamesCount = prefs->GetFloat(GamesCountKey, 0);
    nextAskRatingThresholdId = prefs->GetInt(NextAskRatingThresholdIdKey, 0);
    isRated = prefs->GetInt(IsRatedKey, 0) == 1;
}

void GameOverActionController::Save() {
    if (!prefs) return;
    prefs->SetFloat(GamesCountKey, gamesCount);
    prefs->SetInt(NextAskRatingThresholdIdKey, nextAskRatingThresholdId);
    prefs->SetInt(IsRatedKey, isRated ? 1 : 0);
    prefs->TrySave();
}
