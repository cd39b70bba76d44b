#include "playfield/feedback/SoundEffectController.h"

#include <stdexcept>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "playfield/feedback/SoundManager.h"

void SoundEffectController::Start() {
    audioSource = gameObject().Get<AudioSource>();
    if (!audioSource)
        throw std::logic_error("SoundEffectController on '" + gameObject().name() +
                               "' has no audio source beside it");
    Apply();
    settingChanged_ = SoundManager::OnSoundSettingChange.Subscribe([this] { Apply(); });
}

void SoundEffectController::Apply() {
    audioSource->SetMute(!SoundManager::EffectOn());
}
