#include "playfield/feedback/WaterHaptic.h"

#include "engine/Time.h"
#include "playfield/feedback/NiceVibrationTriggerer.h"

void WaterHaptic::LateUpdate() {
    if (!waterTransferredThisFrame) return;
    const auto now = static_cast<float>(Time::time());
    if (now - lastTimeHaptic >= interval) {
        if (niceVibrationTriggerer) niceVibrationTriggerer->Haptic();
        lastTimeHaptic = now;
    }
    waterTransferredThisFrame = false;
}
