#include "playfield/feedback/NiceVibrationTriggerer.h"

#include "engine/Handheld.h"
#include "playfield/feedback/DeviceVibration.h"

void NiceVibrationTriggerer::Haptic() {
    if (DeviceVibration::IsEnable()) Handheld::Vibrate(PulseMilliseconds);
}
