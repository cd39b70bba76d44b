// Puts the after-the-level pieces into a gameplay scene: the win screen, the rating prompt whose
// countdown after a win opens the rating popup or the win screen, and the first two levels'
// tutorial. Headless and on screen alike.
#pragma once

#include "app/screens/WinScreen.h"

class PlayerPrefs;
class RatingPrompts;
class Scene;
class TextCatalog;
class TutorialScreen;
struct GameplayScene;

struct AfterLevelScreens {
    WinScreen* win = nullptr;
    TutorialScreen* tutorial = nullptr;
    // Its countdown starts with a win; it shows the rating popup or the win screen.
    RatingPrompts* rating = nullptr;

    static AfterLevelScreens Build(Scene& scene, const GameplayScene& game,
                                   const TextCatalog& texts, PlayerPrefs* prefs,
                                   const WinScreen::Settings& settings);
};
