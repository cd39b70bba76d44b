// Puts the after-the-level pieces into a gameplay scene: the win screen, the rating prompt whose
// countdown after a win opens the rating popup or the win screen, and the first two levels'
// tutorial; the shop, the daily puzzle's calendar and the menu that opens them. Headless and on
// screen alike.
#pragma once

#include "app/screens/WinScreen.h"

class DailyScreen;
class MenuScreen;
class PlayScreen;
class PlayerPrefs;
class ShopScreen;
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
    ShopScreen* shop = nullptr;
    MenuScreen* menu = nullptr;
    // The daily puzzle's calendar, from the menu; none when the scene has no daily puzzle.
    DailyScreen* daily = nullptr;

    static AfterLevelScreens Build(Scene& scene, const GameplayScene& game,
                                   const TextCatalog& texts, PlayerPrefs* prefs,
                                   const WinScreen::Settings& settings);
    // On screen: the play screen's menu button opens the menu, whose settings entry opens the
    // play screen's settings, and Escape closes the shop or the menu after the rating popup.
    // After the rating prompt's own connection.
    void ConnectTo(PlayScreen& playScreen) const;

private:
    static void ConnectShop(Scene& scene, const GameplayScene& game, const TextCatalog& texts,
                            PlayerPrefs* prefs, AfterLevelScreens& built);
};
