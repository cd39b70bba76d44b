// A menu control that opens the rating popup on demand.
#pragma once

#include "engine/Component.h"
#include "flow/RateIngame.h"

class AppRatingLauncher : public Component {
public:
    void Launch() const {
        if (RateIngame* rate = RateIngame::instance()) rate->ShowPopupRateImmediate();
    }
};
