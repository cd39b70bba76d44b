// The short haptic pop (a 50 ms pulse) for pours and scene bindings, under the vibration setting.
#pragma once

#include "engine/Component.h"

class NiceVibrationTriggerer : public Cloneable<NiceVibrationTriggerer> {
public:
    static constexpr int PulseMilliseconds = 50;

    void Haptic();
};
