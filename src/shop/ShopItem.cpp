#include "shop/ShopItem.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/UIImage.h"

ShopItem::ShopItem(const ShopItem& other)
    : Component(other),
      lockedObject(other.lockedObject),
      unlockedObject(other.unlockedObject),
      lockedImage(other.lockedImage),
      unlockedImage(other.unlockedImage),
      selectedObject(other.selectedObject),
      button(other.button),
      animatedBackground(other.animatedBackground),
      flashColor(other.flashColor),
      shortFlashDuration(other.shortFlashDuration),
      longFlashDuration(other.longFlashDuration),
      longFlashInterval(other.longFlashInterval),
      longFlashIterations(other.longFlashIterations),
      normalAnimatedBackgroudnColor(other.normalAnimatedBackgroudnColor),
      playerDataObject(other.playerDataObject) {}

void ShopItem::OnCloned(const CloneMap& map) {
    lockedObject = map.Remap(lockedObject);
    unlockedObject = map.Remap(unlockedObject);
    lockedImage = map.Remap(lockedImage);
    unlockedImage = map.Remap(unlockedImage);
    selectedObject = map.Remap(selectedObject);
    button = map.Remap(button);
    animatedBackground = map.Remap(animatedBackground);
}

void ShopItem::Awake() {
    if (animatedBackground && !normalColorTaken) {
        normalAnimatedBackgroudnColor = animatedBackground->color;
        normalColorTaken = true;
    }
    if (button) button->onClick.Bind([this] { Select(); });
    ListenToRecord();
}

void ShopItem::OnDestroy() {
    unlocked.Reset();
    changed.Reset();
}

void ShopItem::UpdateView() {
    if (!playerDataObject) return;
    const bool open = IsUnlocked();
    if (lockedObject) lockedObject->SetActive(!open);
    if (unlockedObject) unlockedObject->SetActive(open);
    ItemPicture* image = open ? unlockedImage : lockedImage;
    if (image) image->picture = Sprite();
    if (selectedObject) selectedObject->SetActive(open && IsSelected());
    if (button) button->interactable = open;
}

void ShopItem::Select() {
    SelectThisItem();
    UpdateView();
}

bool ShopItem::Flashing() const {
    return animatedBackground && animatedBackground->color == flashColor &&
           !(flashColor == normalAnimatedBackgroudnColor);
}

Routine ShopItem::DoSingleFlash(float duration) {
    if (animatedBackground) animatedBackground->color = flashColor;
    OnFlashStarted.Invoke();
    co_await WaitSeconds{duration};
    if (animatedBackground) animatedBackground->color = normalAnimatedBackgroudnColor;
}

Routine ShopItem::DoShortFlash() {
    co_await DoSingleFlash(shortFlashDuration);
}

Routine ShopItem::DoLongFlash() {
    for (int i = 0; static_cast<float>(i) < longFlashIterations; ++i) {
        co_await DoSingleFlash(longFlashDuration);
        co_await WaitSeconds{longFlashInterval};
    }
}
