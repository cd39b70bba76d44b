#include "playfield/feedback/DeviceVibration.h"

#include "engine/Handheld.h"
#include "engine/PlayerPrefs.h"
#include "playfield/PlayfieldContext.h"

bool DeviceVibration::IsEnable() {
    PlayfieldContext* context = PlayfieldContext::Instance();
    if (!context) return true;
    PlayfieldContext::StoredSetting& setting = context->vibrationEnable;
    if (!setting.loaded) {
        setting.on = !context->preferences || context->preferences->GetInt(Key, 1) == 1;
        setting.loaded = true;
    }
    return setting.on;
}

void DeviceVibration::SetIsEnable(bool value) {
    PlayfieldContext* context = PlayfieldContext::Instance();
    if (!context) return;
    if (PlayerPrefs* store = context->preferences) store->SetInt(Key, value ? 1 : 0);
    context->vibrationEnable = {true, value};
}

void DeviceVibration::TryVibrate() {
    if (IsEnable()) Handheld::Vibrate();
}
