#include "flow/TimeTrigger.h"

#include "engine/Time.h"
#include "flow/RateIngame.h"

void TimeTrigger::Awake() {
    if (!counting) SetEnabled(false);
}

void TimeTrigger::OnDisable() {
    counting = false;
}

void TimeTrigger::StartCountDown() {
    counting = true;
    SetEnabled(true);
    currentTime = countDownTime;
}

void TimeTrigger::StartCountDownDelay(float delay) {
    // Enabled to carry the wait; it counts nothing until the wait is over.
    SetEnabled(true);
    StartRoutine(Delayed(delay));
}

Routine TimeTrigger::Delayed(float delay) {
    co_await WaitSeconds{delay};
    StartCountDown();
}

void TimeTrigger::StopCountDown() {
    counting = false;
    SetEnabled(false);
}

void TimeTrigger::TimeOut() {
    currentTime = 0;
    Step(0);
}

void TimeTrigger::Update() {
    Step(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void TimeTrigger::Step(float elapsed) {
    if (!counting) return;
    currentTime -= elapsed;
    if (currentTime > 0) return;
    // Disabled first: the decision may start another countdown.
    StopCountDown();
    if (RateIngame* rate = RateIngame::instance()) rate->ShowPopupRate();
}
