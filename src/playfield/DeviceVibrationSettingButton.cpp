#include "playfield/DeviceVibrationSettingButton.h"

#include "analytics/FirebaseLogEvent.h"
#include "engine/UIToggle.h"
#include "playfield/DeviceVibration.h"

void DeviceVibrationSettingButton::OnEnable() {
    if (!toggle) return;
    toggle->SetIsOnWithoutNotify(DeviceVibration::IsEnable());
    toggleChanged_ = toggle->onValueChanged.Subscribe([this](bool) { OnValueChanged(); });
}

void DeviceVibrationSettingButton::OnValueChanged() {
    const bool on = toggle->isOn();
    DeviceVibration::SetIsEnable(on);
    if (on) {
        FirebaseLogEvent::LogEventTurOnVibration();
    } else {
        FirebaseLogEvent::LogEventTurOffVibrate();
    }
}
