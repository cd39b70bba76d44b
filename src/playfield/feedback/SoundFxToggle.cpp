#include "playfield/feedback/SoundFxToggle.h"

#include "analytics/FirebaseLogEvent.h"
#include "engine/UIToggle.h"
#include "playfield/feedback/SoundManager.h"

void SoundFxToggle::OnEnable() {
    if (!toggle) return;
    toggle->SetIsOnWithoutNotify(SoundManager::EffectOn());
    toggleChanged_ = toggle->onValueChanged.Subscribe([this](bool) { OnValueChanged(); });
}

void SoundFxToggle::OnValueChanged() {
    const bool on = toggle->isOn();
    SoundManager::SetEffectOn(on);
    if (on) {
        FirebaseLogEvent::LogEventTurOnSound();
    } else {
        FirebaseLogEvent::LogEventTurOffSound();
    }
}
