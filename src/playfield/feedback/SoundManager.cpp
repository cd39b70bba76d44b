#include "playfield/feedback/SoundManager.h"

#include "engine/PlayerPrefs.h"

bool SoundManager::EffectOn() {
    if (!loaded_) {
        effectOn_ = !store_ || store_->GetInt(Key, 1) == 1;
        loaded_ = true;
    }
    return effectOn_;
}

void SoundManager::SetEffectOn(bool value) {
    effectOn_ = value;
    loaded_ = true;
    if (store_) {
        store_->SetInt(Key, value ? 1 : 0);
        store_->Save();
    }
    OnSoundSettingChange.Invoke();
}

void SoundManager::SetPreferenceStore(PlayerPrefs* store) {
    store_ = store;
    loaded_ = false;
}
