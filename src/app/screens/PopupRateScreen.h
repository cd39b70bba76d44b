// The rating popup on its own canvas: a dimmed screen, a card with the question, five stars,
// SUBMIT and NOT NOW, and the thanks SUBMIT brings. Every word comes from data/texts.json.
#pragma once

#include <array>

#include "engine/Vector2.h"

class Scene;
class GameObject;
class TextCatalog;
class PopupRate;
class RateIngame;

struct PopupRateScreen {
    static constexpr int Order = 1'000'400;  // above the play screen's panels, below the ads

    GameObject* root = nullptr;  // shown and hidden as the popup
    PopupRate* popup = nullptr;
    std::array<GameObject*, 5> stars{};
    GameObject* submit = nullptr;
    GameObject* notNow = nullptr;
    GameObject* thanks = nullptr;  // "thank you" over the card between SUBMIT and closing

    // Built hidden. The texts are looked up at once, so a missing one fails the build.
    static PopupRateScreen Build(Scene& scene, const TextCatalog& texts, RateIngame& rate);

    // The centre of a control in window pixels this frame.
    static Vector2 Centre(const GameObject& control);
};
