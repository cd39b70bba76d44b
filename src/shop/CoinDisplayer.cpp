#include "shop/CoinDisplayer.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UIMotion.h"
#include "framework/BigNumberStringUnited.h"
#include "persistence/PlayerDataObject.h"

double CoinDisplayer::GetCurrentValue() {
    const double balance = playerDataObject ? playerDataObject->Data().Coins() : 0;
    if (!started_) {
        started_ = true;
        target_ = shown_ = balance;
        return shown_;
    }
    if (balance > target_) {
        target_ = balance;
        if (UIMotion::CountUp(&gameObject(), static_cast<long long>(shown_),
                              static_cast<long long>(balance),
                              [this](long long value) { shown_ = static_cast<double>(value); }) &&
            onCountUp)
            onCountUp();
    } else if (balance < target_) {
        if (Engine* engine = Engine::Current()) engine->Tweens().Kill(gameObject());
        target_ = shown_ = balance;
    }
    // The count-up runs in whole coins; at its last one the balance shows, fractions included.
    if (shown_ >= std::floor(balance)) shown_ = balance;
    return shown_;
}

std::string CoinDisplayer::GetString(double value) {
    return Orin::Core::BigNumberStringUnited::ToLargeNumberString(value);
}
