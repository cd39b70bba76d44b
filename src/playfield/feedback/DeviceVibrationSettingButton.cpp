#include "playfield/feedback/DeviceVibrationSettingButton.h"

#include "analytics/FirebaseLogEvent.h"
#include "engine/UIToggle.h"
#include "playfield/feedback/DeviceVibration.h"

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
