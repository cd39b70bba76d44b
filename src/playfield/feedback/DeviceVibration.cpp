#include "playfield/feedback/DeviceVibration.h"

#include "engine/Handheld.h"
#include "engine/PlayerPrefs.h"

bool DeviceVibration::IsEnable() {
    if (!loaded_) {
        isEnable_ = !store_ || store_->GetInt(Key, 1) == 1;
        loaded_ = true;
    }
    return isEnable_;
}

void DeviceVibration::SetIsEnable(bool value) {
    if (store_) store_->SetInt(Key, value ? 1 : 0);
    isEnable_ = value;
    loaded_ = true;
}

void DeviceVibration::TryVibrate() {
    if (IsEnable()) Handheld::Vibrate();
}

void DeviceVibration::SetPreferenceStore(PlayerPrefs* store) {
    store_ = store;
    loaded_ = false;
}
