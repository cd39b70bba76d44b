// The settings screen's sound-effects toggle: shows the stored setting and applies and reports
// the player's changes.
#pragma once

#include "playfield/feedback/SettingToggle.h"

class SoundFxToggle : public SettingToggle {
protected:
    bool StoredValue() const override;
    void Store(bool on) override;
    void Report(bool on) override;
};
