// The win screen's skin-gift bar: +10 a win, counted up on screen, and at 100 the prompt that
// leads to the shop's random tube unlock (the bar stays full until that skin is taken); a chest
// once no skin is left to win.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.h"

class GameObject;
class PlayerPrefs;
class UIElement;
class UIText;

class GiftPopupWin : public Component {
public:
    static constexpr float NUM_DIVIDE = 100.0f;
    static constexpr std::string_view KEY_PROCESS_TUBE = "processTube";
    static constexpr int StepPerWin = 10;
    static constexpr float StepSeconds = 0.1f;
    // Skins 0 to 6 are the ones the gift can give; the rest come from elsewhere.
    static constexpr int GiftSkinCount = 7;

    // The bar's fill, grown from the left: none at 0, from a pill as long as it is high up to the
    // full width at 100.
    UIElement* imageTubeProcessing = nullptr;
    UIText* textProcess = nullptr;
    GameObject* contentProcess = nullptr;
    GameObject* chest = nullptr;
    GameObject* popupGoToShop = nullptr;
    GameObject* particle = nullptr;
    PlayerPrefs* prefs = nullptr;  // none: the progress lives for the run only

    // Whether the shop still has a tube for the gift to lead to; by default, whether one of the
    // skins 0 to 6 is still locked in the record. The shop sets its own when it exists.
    std::function<bool()> isHaveTubeForRandom;

    int NumProcess() const { return numProcess; }
    float FillAmount() const { return fillAmount; }
    // The prompt's button; the shop side hooks its shortcut here (the prompt closes either way).
    std::function<void()> goToShop;
    void OnClickGoToShop();
    void ClosePopupGoToShop();
    // The free skin the full bar earned is in the record: the progress starts again from 0.
    void TakeGift();

    // Each showing and hiding of the panel (the screen calls them; it wakes with the scene).
    void OnShown();
    void OnHidden();

protected:
    void Awake() override;

private:
    bool HaveTubeToWin() const;
    void ShowProcess(int value);
    void Store();
    int StoredProcess() const;
    Routine CountUp(int from);

    int numProcess = 0;
    bool progressRead = false;
    float fillAmount = 0;
    float fullWidth = 0;
    float leftEdge = 0;
};
