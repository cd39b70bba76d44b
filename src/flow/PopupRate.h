// The rating popup: five stars, submit and not now. SUBMIT thanks the player on the card until it
// closes; four or five stars also send them to the store page.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Color.h"
#include "engine/Component.h"

class GameObject;
class UIImage;
class RateIngame;

class PopupRate : public Component {
public:
    static constexpr float SubmitWait = 0.5f;  // before the store opens, and again before closing

    std::string linkGame;
    std::int32_t numStarRate = 0;  // the last star tapped, 0 for the first; kept between showings
    GameObject* menu = nullptr;    // the main menu, to tell where the popup was closed
    // Shows the main menu again: a popup opened from the menu goes back there.
    std::function<void()> reopenMenu;
    std::array<UIImage*, 5> imageStars{};
    GameObject* thanks = nullptr;  // shown over the stars and buttons from SUBMIT until closed
    std::array<Color, 2> spritesStar{Color{0.75f, 0.78f, 0.86f, 1}, Color{1, 0.78f, 0.1f, 1}};
    RateIngame* rateIngame = nullptr;

    void OnClickBtnStar(std::int32_t index);
    void OnClickSubmit();
    void OnClosePopup();
    void GotoLinkGame() const;
    bool Submitting() const { return submitting; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Routine SubmitSequence(bool goToStore);
    void ShowStars(std::int32_t lastLit);
    void Leave();

    bool submitting = false;
};
