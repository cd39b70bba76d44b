// The player's sound-effects setting, kept in the preference store under "EffectOn".
#pragma once

#include "framework/CallbackList.h"
#include "framework/RunContext.h"

// What SoundManager keeps for the whole run, in the run context.
struct SoundManagerRun {
    Orin::Core::CallbackList<> OnSoundSettingChange;
};

class SoundManager {
public:
    static constexpr const char* Key = "EffectOn";

    static constexpr Orin::Core::RunEvent<&SoundManagerRun::OnSoundSettingChange>
        OnSoundSettingChange{};

    // Fronts over the current scene's playfield context, which holds the value and the store it
    // lives in. Read from the store on first use: on when "EffectOn" is missing or 1, off for any
    // other value; on with no scene.
    static bool EffectOn();
    // Stores the value, writes it and flushes the store to disk at once, then announces it. With
    // no scene there is nothing to keep it in: dropped, unannounced.
    static void SetEffectOn(bool value);
};
