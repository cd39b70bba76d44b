// The countdown after a won level: when it runs out, the rating prompt decides what comes next.
#pragma once

#include "engine/Component.h"
#include "framework/OrderedEventDispatcher.h"

class TimeTrigger : public Component {
public:
    float countDownTime = 2;
    bool unscaledTime = false;  // count real time instead of game time
    Orin::Core::OrderedEventDispatcher timeOutEvent;
    float currentTime = 0;
    bool counting = false;

    void StartCountDown();
    void StartCountDownDelay(float delay);
    void StopCountDown();
    // Ends the countdown now, as if its time had run out this frame.
    void TimeOut();
    void TriggerTimeOutEvent() const { timeOutEvent.Dispatch(); }

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    Routine Delayed(float delay);
    void Step(float elapsed);
};
