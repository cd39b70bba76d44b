#include "persistence/GDPRManager.h"

#include "engine/PlayerPrefs.h"

void GDPRManager::SetPreferenceStore(PlayerPrefs* prefs) {
    store = prefs;
    inited = false;
    isConsent = false;
    asked = false;
}

void GDPRManager::TryInit() {
    if (inited) return;
    inited = true;
    asked = store && store->HasKey(GDPRConsentKey);
    isConsent = store && store->GetInt(GDPRConsentKey, 0) == 1;
}

bool GDPRManager::IsConsent() {
    TryInit();
    return isConsent;
}

void GDPRManager::SetIsConsent(bool value) {
    TryInit();
    if (value == isConsent && asked) return;
    isConsent = value;
    asked = true;
    if (!store) return;
    store->SetInt(GDPRConsentKey, value ? 1 : 0);
    // The answer is written at once: asking twice would be worse than a lost toggle.
    store->TrySave();
}

bool GDPRManager::Asked() {
    TryInit();
    return asked;
}
