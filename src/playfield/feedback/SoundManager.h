// The player's sound-effects setting, kept in the preference store under "EffectOn".
#pragma once

#include "framework/CallbackList.h"

class PlayerPrefs;

class SoundManager {
public:
    static constexpr const char* Key = "EffectOn";

    static inline Orin::Core::CallbackList<> OnSoundSettingChange;

    // Read from the store on first use: on when "EffectOn" is missing or 1, off for any other
    // value.
    static bool EffectOn();
    // Stores the value, writes it and flushes the store to disk at once, then announces it.
    static void SetEffectOn(bool value);

    // The store the setting lives in (the scene assembly's); the next read loads from it.
    // Without one the setting lives in memory only and starts on.
    static void SetPreferenceStore(PlayerPrefs* store);

private:
    static inline PlayerPrefs* store_ = nullptr;
    static inline bool loaded_ = false;
    static inline bool effectOn_ = true;
};
