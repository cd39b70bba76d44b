#include "shop/ThemeItem.h"

#include "analytics/FirebaseLogEvent.h"
#include "cosmetics/ThemeManager.h"
#include "persistence/PlayerDataObject.h"

bool ThemeItem::IsUnlocked() const {
    return playerDataObject && playerDataObject->Data().IsThemeUnlocked(ThemeId);
}

bool ThemeItem::IsSelected() const {
    return playerDataObject && playerDataObject->Data().CurrentThemeId() == ThemeId;
}

ItemPicture::Picture ThemeItem::Sprite() const {
    return theme;
}

void ThemeItem::SelectThisItem() {
    if (!playerDataObject) return;
    playerDataObject->Data().ChangeTheme(ThemeId);
    FirebaseLogEvent::LogEventOnClickSelectTheme(ThemeId);
}

void ThemeItem::SetThemeId(int id) {
    ThemeId = id;
    if (themeManager) theme = themeManager->GetTheme(id);
    UpdateView();
}

void ThemeItem::ListenToRecord() {
    unlocked = PlayerData::OnThemeUnlocked.Subscribe([this](int) { UpdateView(); });
    changed = PlayerData::OnThemeChanged.Subscribe([this] { UpdateView(); });
}
