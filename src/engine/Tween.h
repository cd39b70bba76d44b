// One running tween: eases a value from its start to its end over a duration (tweeny does the
// curve), with loops (restart or back-and-forth), a completion callback and a kill switch.
// The values are applied through a setter made when the tween first runs, so the start values
// are the target's values at that moment.
#pragma once

#include <functional>
#include <memory>

#include "engine/Ease.h"

class GameObject;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    // Applies eased progress 0..1 (may overshoot with back and elastic curves).
    using Setter = std::function<void(float)>;
    // Runs once when the tween starts and answers the setter.
    using Starter = std::function<Setter()>;

    Tween(GameObject* target, float duration, Starter starter);

    Tween& SetEase(Ease ease);
    // loops = -1 for endless; each loop after the first restarts or plays backwards (Yoyo).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Real time instead of scaled game time.
    Tween& SetUpdate(bool unscaledTime);
    Tween& SetDelay(float seconds);
    Tween& OnComplete(std::function<void()> callback);

    // Stops the tween; with complete, jumps to the end value first and runs the callback.
    void Kill(bool complete = false);
    bool IsActive() const { return !killed_; }
    GameObject* Target() const { return target_; }
    bool UsesUnscaledTime() const { return unscaled_; }
    int CompletedLoops() const { return completedLoops_; }

    // Advances by dt seconds; false once finished or killed. With restAtCycleEnd an endless
    // tween goes no further than the end of its current cycle (two loops for a yoyo, so it is
    // back where it started) and then stays there; a finite one is not affected.
    bool Advance(float dt, bool restAtCycleEnd = false);
    bool Endless() const { return loops_ < 0; }

private:
    float Eased(float linear) const;
    void Apply(float linear);
    void Complete();

    GameObject* target_;
    float duration_;
    Starter starter_;
    Setter setter_;
    Ease ease_ = Ease::OutQuad;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool unscaled_ = false;
    float delay_ = 0;
    float elapsed_ = 0;
    int completedLoops_ = 0;
    bool killed_ = false;
    std::function<void()> onComplete_;
};
