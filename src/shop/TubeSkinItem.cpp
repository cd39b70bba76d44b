#include "shop/TubeSkinItem.h"

#include "analytics/FirebaseLogEvent.h"
#include "cosmetics/TubeSkinManager.h"
#include "persistence/PlayerDataObject.h"

bool TubeSkinItem::IsUnlocked() const {
    return playerDataObject && playerDataObject->Data().IsTubeSkinUnlocked(SkinId);
}

bool TubeSkinItem::IsSelected() const {
    return playerDataObject && playerDataObject->Data().CurrentTubeSkinId() == SkinId;
}

ItemPicture::Picture TubeSkinItem::Sprite() const {
    return tubeSkin;
}

void TubeSkinItem::SelectThisItem() {
    if (!playerDataObject) return;
    playerDataObject->Data().ChangeTubeSkin(SkinId);
    FirebaseLogEvent::LogEventOnClickSelectTube(SkinId);
}

void TubeSkinItem::SetSkinId(int id) {
    SkinId = id;
    if (tubeSkinManager) tubeSkin = tubeSkinManager->GetSkin(id);
    UpdateView();
}

void TubeSkinItem::ListenToRecord() {
    unlocked = PlayerData::OnSkinUnlocked.Subscribe([this](int) { UpdateView(); });
    changed = PlayerData::OnTubeSkinChanged.Subscribe([this] { UpdateView(); });
}
