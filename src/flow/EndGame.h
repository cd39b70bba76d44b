// The win screen's button reveal: the more-games button grows in and keeps shaking, and the next
// button follows a second later, so a player sees both before going on.
#pragma once

#include <string>

#include "engine/Component.h"

class GameObject;

class EndGame : public Component {
public:
    static constexpr float GrowSeconds = 0.5f;
    static constexpr float NextButtonDelay = 1.0f;

    GameObject* btnNextLevel = nullptr;
    GameObject* btnMoreGame = nullptr;
    // The store link of the more-games button, and the web page opened where the platform has
    // no store for it (a desktop). Both from data/.
    std::string linkMoreGame;
    std::string webLinkMoreGame;

    bool IsShowBtnMoreGame() const { return isShowBtnMoreGame; }
    void OnClickMoreGame();
    // Each showing and hiding of the panel (the screen calls them; it wakes with the scene).
    void OnShown();
    void OnHidden();

protected:
    void Awake() override;

private:
    void SetupButtons();
    Routine ShowNextLater();

    bool isShowBtnMoreGame = false;
};
