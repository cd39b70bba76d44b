#include "playfield/feedback/SoundFxToggle.h"

#include "analytics/FirebaseLogEvent.h"
#include "playfield/feedback/SoundManager.h"

bool SoundFxToggle::StoredValue() const {
    return SoundManager::EffectOn();
}

void SoundFxToggle::Store(bool on) {
    SoundManager::SetEffectOn(on);
}

void SoundFxToggle::Report(bool on) {
    if (on) {
        FirebaseLogEvent::LogEventTurOnSound();
    } else {
        FirebaseLogEvent::LogEventTurOffSound();
    }
}
