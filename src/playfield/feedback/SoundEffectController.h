// Mutes the audio source on its object while sound effects are off, following every change.
#pragma once

#include "engine/Component.h"
#include "framework/CallbackList.h"

class AudioSource;

class SoundEffectController : public Cloneable<SoundEffectController> {
public:
    SoundEffectController() = default;
    // A copy finds its own object's source when it starts.
    SoundEffectController(const SoundEffectController& other) : Cloneable(other) {}

    AudioSource* audioSource = nullptr;

protected:
    void Start() override;
    void OnDestroy() override { settingChanged_.Reset(); }

private:
    void Apply();

    Orin::Core::Subscription settingChanged_;
};
