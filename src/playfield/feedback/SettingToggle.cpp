#include "playfield/feedback/SettingToggle.h"

#include "engine/UIToggle.h"

void SettingToggle::OnEnable() {
    if (!toggle) return;
    toggle->SetIsOnWithoutNotify(StoredValue());
    toggleChanged_ = toggle->onValueChanged.Subscribe([this](bool) { OnValueChanged(); });
}

void SettingToggle::OnValueChanged() {
    const bool on = toggle->isOn();
    Store(on);
    Report(on);
}
