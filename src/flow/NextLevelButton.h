// The win screen's reward and next-level flow: 100 coins on the plain path (after an interstitial
// chance), 300 for a watched triple-coins video, and the start of the next level.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "framework/SceneEvent.h"

class GameObject;

class NextLevelButton : public Component {
public:
    static constexpr double PlainReward = 100;
    static constexpr double VideoReward = 3 * PlainReward;

    // The level number last produced for display (LevelDisplayer keeps it current).
    static std::int32_t numLevel;

    GameObject* watchVideoIcon = nullptr;
    std::int32_t minLevel = 12;
    std::int32_t levelCount = 6;
    // Raised when the next level starts and numLevel is above 5.
    Orin::Core::SceneEvent onNextLevel;
    std::int32_t lastWatchedLevel = -1;

    // The win screen's buttons: true for the triple-coins video, false for the plain next.
    void NextLevel(bool useX3);
    void OnCloseInter();
    void OnRewarded();
    void NextLevelImmediately();
    bool ShouldWatchAds() const;
    // Each showing of the win screen (the screen calls it; the component wakes with the scene).
    void OnShown();

protected:
    void Awake() override;
};
