// Puts the after-the-level pieces into a gameplay scene: the win screen, the countdown that opens
// it after a win, and the first two levels' tutorial. Headless and on screen alike.
#pragma once

#include "app/screens/WinScreen.h"

class LevelCompleteCountdown;
class PlayerPrefs;
class Scene;
class TextCatalog;
class TutorialScreen;
struct GameplayScene;

struct AfterLevelScreens {
    WinScreen* win = nullptr;
    TutorialScreen* tutorial = nullptr;
    // Its timeOut opens the win screen; the rating prompt takes that over when it is wired.
    LevelCompleteCountdown* countdown = nullptr;

    static AfterLevelScreens Build(Scene& scene, const GameplayScene& game,
                                   const TextCatalog& texts, PlayerPrefs* prefs,
                                   const WinScreen::Settings& settings);
};
