#include "playfield/feedback/SoundManager.h"

#include "engine/PlayerPrefs.h"
#include "playfield/PlayfieldContext.h"

bool SoundManager::EffectOn() {
    PlayfieldContext* context = PlayfieldContext::Instance();
    if (!context) return true;
    PlayfieldContext::StoredSetting& setting = context->effectOn;
    if (!setting.loaded) {
        setting.on = !context->preferences || context->preferences->GetInt(Key, 1) == 1;
        setting.loaded = true;
    }
    return setting.on;
}

void SoundManager::SetEffectOn(bool value) {
    PlayfieldContext* context = PlayfieldContext::Instance();
    if (!context) return;
    context->effectOn = {true, value};
    if (PlayerPrefs* store = context->preferences) {
        store->SetInt(Key, value ? 1 : 0);
        store->TrySave();
    }
    OnSoundSettingChange.Invoke();
}
