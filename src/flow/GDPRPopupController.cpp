#include "flow/GDPRPopupController.h"

#include "engine/GameObject.h"
#include "persistence/GDPRManager.h"

void GDPRPopupController::Awake() {
    if (GDPRManager::Asked()) {
        LoadMainScene();
    } else if (screen) {
        screen->Show();
    }
}

void GDPRPopupController::SetConsent(bool isConsent) {
    GDPRManager::SetIsConsent(isConsent);
}

void GDPRPopupController::LoadMainScene() {
    if (screen) screen->Hide();
    OnMainSceneLoaded.Invoke();
}

void GDPRPopupController::OpenForChange() {
    if (screen) screen->Show();
}

bool GDPRPopupController::Shown() const {
    return screen && screen->activeSelf();
}
