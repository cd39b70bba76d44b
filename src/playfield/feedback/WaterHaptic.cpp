#include "playfield/feedback/WaterHaptic.h"

#include "engine/Time.h"
#include "playfield/PlayfieldContext.h"
#include "playfield/feedback/NiceVibrationTriggerer.h"

bool WaterHaptic::WaterTransferredThisFrame() {
    const PlayfieldContext* context = PlayfieldContext::Instance();
    return context && context->waterTransferredThisFrame;
}

void WaterHaptic::SetWaterTransferredThisFrame(bool value) {
    if (PlayfieldContext* context = PlayfieldContext::Instance())
        context->waterTransferredThisFrame = value;
}

void WaterHaptic::LateUpdate() {
    if (!WaterTransferredThisFrame()) return;
    const auto now = static_cast<float>(Time::time());
    if (now - lastTimeHaptic >= interval) {
        if (niceVibrationTriggerer) niceVibrationTriggerer->Haptic();
        lastTimeHaptic = now;
    }
    SetWaterTransferredThisFrame(false);
}
