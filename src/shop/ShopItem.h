// A cell of a shop grid: its locked and unlocked looks with the item's picture, the selection
// mark, the button that selects it, and the flashes of a random draw on its background.
#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "framework/CallbackList.h"
#include "shop/ItemPicture.h"

class GameObject;
class PlayerDataObject;
class UIButton;
class UIImage;

class ShopItem : public Component {
public:
    GameObject* lockedObject = nullptr;
    GameObject* unlockedObject = nullptr;
    ItemPicture* lockedImage = nullptr;
    ItemPicture* unlockedImage = nullptr;
    GameObject* selectedObject = nullptr;
    UIButton* button = nullptr;
    UIImage* animatedBackground = nullptr;
    Color flashColor{1, 1, 1, 1};
    float shortFlashDuration = 0.1f;
    float longFlashDuration = 0.2f;
    float longFlashInterval = 0.1f;
    float longFlashIterations = 3;
    Color normalAnimatedBackgroudnColor;
    // The record the cell reads and changes; set by the assembly.
    PlayerDataObject* playerDataObject = nullptr;
    // Each single flash as it starts.
    Orin::Core::CallbackList<> OnFlashStarted;

    virtual bool IsUnlocked() const = 0;
    virtual bool IsSelected() const = 0;
    virtual ItemPicture::Picture Sprite() const = 0;
    virtual void SelectThisItem() = 0;

    void UpdateView();
    void Select();
    Routine DoShortFlash();
    Routine DoLongFlash();
    Routine DoSingleFlash(float duration);
    // The background shows the flash colour now.
    bool Flashing() const;

protected:
    ShopItem() = default;
    // A copied cell keeps the settings, not the template's bindings or subscriptions.
    ShopItem(const ShopItem& other);

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const CloneMap& map) override;
    // Subscribes the view to the record's unlock and selection events of the item's kind.
    virtual void ListenToRecord() = 0;

    Orin::Core::Subscription unlocked;
    Orin::Core::Subscription changed;

private:
    bool normalColorTaken = false;
};
