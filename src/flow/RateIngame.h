// The in-game rating prompt: after a won level it decides between the rating popup and the win
// screen, from the remotely tuned start level and distance, until the player went to the store.
#pragma once

#include <cstdint>
#include <functional>

#include "analytics/FirebaseLogEvent.h"
#include "engine/Component.h"
#include "framework/CallbackList.h"
#include "framework/RunContext.h"

class PlayerPrefs;
class PlayerDataObject;
class PopupRate;
class GameObject;
class UIButton;

class RateIngame;
// What RateIngame keeps for the whole run, in the run context.
struct RateIngameRun {
    RateIngame* instance_ = nullptr;
};

class RateIngame : public Component {
public:
    static constexpr const char* keyRate = "rate";

    // The first one created; later ones remove themselves.
    static RateIngame* instance() { return instance_; }

    PlayerPrefs* prefs = nullptr;
    PlayerDataObject* playerDataObject = nullptr;
    PopupRate* popupRate = nullptr;
    // Shows the end-of-level screen; the assembly points it at the win screen.
    std::function<void()> popupEndGame;
    GameObject* popupShop = nullptr;
    UIButton* tubeButton = nullptr;
    Orin::Core::CallbackList<> doRandomTube;

    FirebaseLogEvent::PositionRate positionRate = FirebaseLogEvent::PositionRate::GamePlay;
    bool isRateImmediate = false;
    // Wins to count before the first popup past the start level (configured, 0 by default).
    std::int32_t countLevelToShowPopupRate = 0;

    void ShowPopupRate();
    void ShowPopupRateImmediate();
    void ShowPopupEndGame();
    bool IsRate5Star() const;
    void OnClickDoRandomTube();

    std::int32_t timesShowRate() const { return timesShowRate_; }
    // The popup is on screen (false once it was removed for a player who went to the store).
    bool PopupShown() const;
    void SetRated();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowRate(FirebaseLogEvent::PositionRate position);
    Routine DoRandomTube();

    static constexpr Orin::Core::RunValue<&RateIngameRun::instance_> instance_{};
    std::int32_t timesShowRate_ = 0;
};
