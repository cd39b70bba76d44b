// The settings screen's vibration toggle: shows the stored setting and applies and reports the
// player's changes.
#pragma once

#include "engine/Component.h"
#include "framework/CallbackList.h"

class UIToggle;

class DeviceVibrationSettingButton : public Component {
public:
    UIToggle* toggle = nullptr;

    // Stores the toggle's state and reports it to analytics. Runs on the toggle's change while
    // this is enabled (it subscribes itself), so the scene need not bind it.
    void OnValueChanged();

protected:
    // Showing the stored state sends nothing; only the player's change reaches OnValueChanged.
    void OnEnable() override;
    void OnDisable() override { toggleChanged_.Reset(); }

private:
    Orin::Core::Subscription toggleChanged_;
};
