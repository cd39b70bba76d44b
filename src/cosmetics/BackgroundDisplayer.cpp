#include "cosmetics/BackgroundDisplayer.h"

#include "cosmetics/ThemeManager.h"
#include "engine/QuadRenderer.h"
#include "persistence/PlayerData.h"

void BackgroundDisplayer::Start() {
    themeChanged = PlayerData::OnThemeChanged.Subscribe([this] { Show(); });
}

void BackgroundDisplayer::Show() {
    ThemeManager* themes = ThemeManager::Instance();
    if (!backgroundImage || !themes) return;
    backgroundImage->sprite = themes->GetCurrentTheme().sprite;
}
