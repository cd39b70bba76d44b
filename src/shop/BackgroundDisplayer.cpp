#include "shop/BackgroundDisplayer.h"

#include "flow/Entry.h"
#include "persistence/PlayerData.h"
#include "playfield/QuadRenderer.h"
#include "shop/ThemeManager.h"

void BackgroundDisplayer::Start() {
    themeChanged = PlayerData::OnThemeChanged.Subscribe([this] { Show(); });
}

void BackgroundDisplayer::Show() {
    Entry* entry = Entry::Instance();
    if (!backgroundImage || !entry || !entry->themeManager) return;
    backgroundImage->sprite = entry->themeManager->GetCurrentTheme().sprite;
}
