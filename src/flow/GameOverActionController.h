// Counts games in the preferences and, after each, raises an event to ask for a rating at the
// logic's thresholds or else one to show an advertisement. Acts only where its events are bound.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "framework/RunContext.h"
#include "framework/SceneEvent.h"

class PlayerPrefs;
class AskRatingLogic;

// What GameOverActionController keeps for the whole run, in the run context.
struct GameOverActionControllerRun {
    bool gameRestartedWithLoadingScene = false;
};

class GameOverActionController : public Component {
public:
    static constexpr const char* GamesCountKey = "GamesCountKey";
    static constexpr const char* NextAskRatingThresholdIdKey = "NextAskRatingThresholdKey";
    static constexpr const char* IsRatedKey = "IsRatedKey";

    float gameRestartCountIncrement = 0.2f;
    AskRatingLogic* askRatingLogic = nullptr;
    PlayerPrefs* prefs = nullptr;
    Orin::Core::SceneEvent onShouldShowAds;
    Orin::Core::SceneEvent onShouldShowAskRating;

    float gamesCount = 0;
    std::int32_t nextAskRatingThresholdId = 0;
    bool isRated = false;
    static constexpr Orin::Core::RunValue<
        &GameOverActionControllerRun::gameRestartedWithLoadingScene>
        gameRestartedWithLoadingScene{};

    void GameOvered() { DoAction(1); }
    void GameRestaredWithoutLoadingScene() { DoAction(gameRestartCountIncrement); }
    void GameRestaredWithLoadingScene() { gameRestartedWithLoadingScene = true; }
    void DoAction(float gamesCountIncrement);
    bool ShouldAskRating() const;
    void SetRated();

protected:
    void Start() override;

private:
    void Load();
    void Save();
};
