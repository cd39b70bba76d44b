#include "engine/Tween.h"

#include <tweeny/easing.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {
// Absorbs the rounding of summed frame times, so a 0.5 s tween ends in exactly 30 frames at 60 fps.
constexpr float kTimeTolerance = 1e-5f;

template <typename Curve>
float Run(const Curve& curve, float p) {
    // tweeny's curve itself, from 0 to 1: a tween object per call would cost ten times as much
    // and round the progress to its millisecond steps.
    return curve.run(p, 0.0f, 1.0f);
}

float EaseValue(Ease ease, float p) {
    using E = tweeny::easing;
    switch (ease) {
        case Ease::Linear:
            return Run(E::linear, p);
        case Ease::InQuad:
            return Run(E::quadraticIn, p);
        case Ease::OutQuad:
            return Run(E::quadraticOut, p);
        case Ease::InOutQuad:
            return Run(E::quadraticInOut, p);
        case Ease::InCubic:
            return Run(E::cubicIn, p);
        case Ease::OutCubic:
            return Run(E::cubicOut, p);
        case Ease::InOutCubic:
            return Run(E::cubicInOut, p);
        case Ease::InSine:
            return Run(E::sinusoidalIn, p);
        case Ease::OutSine:
            return Run(E::sinusoidalOut, p);
        case Ease::InOutSine:
            return Run(E::sinusoidalInOut, p);
        case Ease::InExpo:
            return Run(E::exponentialIn, p);
        case Ease::OutExpo:
            return Run(E::exponentialOut, p);
        case Ease::InOutExpo:
            return Run(E::exponentialInOut, p);
        case Ease::InBack:
            return Run(E::backIn, p);
        case Ease::OutBack:
            return Run(E::backOut, p);
        case Ease::InOutBack:
            return Run(E::backInOut, p);
        case Ease::InElastic:
            return Run(E::elasticIn, p);
        case Ease::OutElastic:
            return Run(E::elasticOut, p);
        case Ease::InOutElastic:
            return Run(E::elasticInOut, p);
        case Ease::InBounce:
            return Run(E::bounceIn, p);
        case Ease::OutBounce:
            return Run(E::bounceOut, p);
        case Ease::InOutBounce:
            return Run(E::bounceInOut, p);
    }
    return p;
}
}  // namespace

Tween::Tween(GameObject* target, float duration, Starter starter)
    : target_(target), duration_(std::max(duration, 0.0f)), starter_(std::move(starter)) {}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops == 0 ? 1 : loops;
    loopType_ = type;
    return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
    unscaled_ = unscaledTime;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    delay_ = std::max(seconds, 0.0f);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

float Tween::Eased(float linear) const {
    // Exact ends, so a finished tween lands on its end value whatever the curve's rounding.
    if (linear <= 0) return 0;
    if (linear >= 1) return 1;
    return EaseValue(ease_, linear);
}

void Tween::Apply(float linear) {
    if (!setter_) setter_ = starter_ ? starter_() : Setter{};
    if (setter_) setter_(Eased(linear));
}

void Tween::Complete() {
    killed_ = true;
    if (onComplete_) {
        auto callback = std::move(onComplete_);
        callback();
    }
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete) {
        const bool backwards = loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0;
        Apply(backwards ? 0.0f : 1.0f);
        Complete();
        return;
    }
    killed_ = true;
}

bool Tween::Advance(float dt, bool restAtCycleEnd) {
    if (killed_) return false;
    const bool rest = restAtCycleEnd && Endless();
    const auto cycleEnds = [this] {
        return loopType_ != LoopType::Yoyo || completedLoops_ % 2 == 0;
    };
    if (rest && delay_ <= 0 && elapsed_ == 0 && cycleEnds()) return true;
    if (delay_ > 0) {
        delay_ -= dt;
        if (delay_ > 0) return true;
        dt = -delay_;
        delay_ = 0;
    }
    elapsed_ += dt;
    for (;;) {
        const bool backwards = loopType_ == LoopType::Yoyo && completedLoops_ % 2 == 1;
        if (duration_ > 0 && elapsed_ < duration_ - kTimeTolerance) {
            const float p = elapsed_ / duration_;
            Apply(backwards ? 1 - p : p);
            return true;
        }
        Apply(backwards ? 0.0f : 1.0f);
        ++completedLoops_;
        elapsed_ = duration_ > 0 ? elapsed_ - duration_ : 0;
        if (elapsed_ < kTimeTolerance) elapsed_ = 0;  // rounding, not time into the next loop
        if (loops_ > 0 && completedLoops_ >= loops_) {
            Complete();
            return false;
        }
        if (duration_ <= 0) return true;  // an endless zero-length loop steps once per frame
        if (killed_) return false;
        if (rest && cycleEnds()) {
            elapsed_ = 0;  // the time past the cycle's end is not carried into the next one
            Apply(0.0f);
            return true;
        }
    }
}
