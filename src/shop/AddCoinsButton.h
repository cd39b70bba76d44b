// Coins for a rewarded video in the shop, then a cool-down (in memory, per scene) shown as a
// minutes:seconds countdown during which taps do nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "engine/Component.h"

class GameObject;
class PlayerDataObject;
class UIButton;
class UIText;

class AddCoinsButton : public Component {
public:
    std::int32_t coinsAmount = 200;
    float countdownSeconds = 60;
    UIButton* button = nullptr;
    GameObject* countdownObject = nullptr;
    UIText* countdownText = nullptr;
    // Seconds on the clock below; the earliest time, so the first tap is never blocked.
    double lastTimeWatched = std::numeric_limits<double>::lowest();
    bool isCountingDown = false;
    bool isTabTube = true;
    PlayerDataObject* playerDataObject = nullptr;
    // The game's real-time clock: a player changing the device's date cannot skip the wait.
    std::function<double()> now;

    void SetTabRandom(bool isTapTub) { isTabTube = isTapTub; }
    void HandlTap();
    void OnRewarded();

    // "{0}:{1:00}" of the remaining seconds, whole minutes and whole seconds within the minute.
    static std::string CountdownText(double remaining);
    std::string RunningText(double remaining) const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    double Now() const;
    void CheckCooldown();
};
