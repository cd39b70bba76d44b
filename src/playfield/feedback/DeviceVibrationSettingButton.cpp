#include "playfield/feedback/DeviceVibrationSettingButton.h"

#include "analytics/FirebaseLogEvent.h"
#include "playfield/feedback/DeviceVibration.h"

bool DeviceVibrationSettingButton::StoredValue() const {
    return DeviceVibration::IsEnable();
}

void DeviceVibrationSettingButton::Store(bool on) {
    DeviceVibration::SetIsEnable(on);
}

void DeviceVibrationSettingButton::Report(bool on) {
    if (on) {
        FirebaseLogEvent::LogEventTurOnVibration();
    } else {
        FirebaseLogEvent::LogEventTurOffVibrate();
    }
}
