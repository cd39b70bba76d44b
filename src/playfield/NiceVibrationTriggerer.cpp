#include "playfield/NiceVibrationTriggerer.h"

#include "engine/Handheld.h"
#include "playfield/DeviceVibration.h"

void NiceVibrationTriggerer::Haptic() {
    if (DeviceVibration::IsEnable()) Handheld::Vibrate(PulseMilliseconds);
}
