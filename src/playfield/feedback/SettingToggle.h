// A settings-screen toggle over one stored on/off setting: shows the stored state when enabled and
// applies and reports the player's changes. SoundFxToggle and DeviceVibrationSettingButton say
// which setting and which reports.
#pragma once

#include "engine/Component.h"
#include "framework/CallbackList.h"

class UIToggle;

class SettingToggle : public Component {
public:
    UIToggle* toggle = nullptr;

    // Stores the toggle's state and reports it to analytics. Runs on the toggle's change while
    // this is enabled (it subscribes itself), so the scene need not bind it.
    void OnValueChanged();

protected:
    // Showing the stored state sends nothing; only the player's change reaches OnValueChanged.
    void OnEnable() override;
    void OnDisable() override { toggleChanged_.Reset(); }

    virtual bool StoredValue() const = 0;
    virtual void Store(bool on) = 0;
    virtual void Report(bool on) = 0;

private:
    Orin::Core::Subscription toggleChanged_;
};
