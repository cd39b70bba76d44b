// The win screen's reward and next-level flow: the won level's plain reward (after an
// interstitial chance), its video reward for a watched triple-coins video, and the start of the
// next level. The amounts are the won level's source's (the campaign's 100 and 300).
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "flow/LevelSource.h"
#include "framework/RunContext.h"
#include "framework/SceneEvent.h"

class GameObject;

// The level the next-level button last showed, for the whole run.
struct NextLevelButtonRun {
    std::int32_t numLevel = 0;
};

class NextLevelButton : public Component {
public:
    // The level number last produced for display (LevelDisplayer keeps it current).
    static constexpr Orin::Core::RunValue<&NextLevelButtonRun::numLevel> numLevel{};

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
    // What the won level pays: its source's rewards.
    static WinRewards Rewards();
    // Each showing of the win screen (the screen calls it; the component wakes with the scene).
    void OnShown();

protected:
    void Awake() override;
};
