// The screens over the gameplay scene, made and wired in one place for the game and its tests:
// the after-level screens (there headless too: the bot goes through them), the play screen when
// there is a window, then the seasonal offer and the consent screen.
#pragma once

#include "app/screens/AfterLevelScreens.h"
#include "app/screens/OfferAndConsentScreens.h"
#include "app/screens/WinScreen.h"

class AdOverlayView;
class Entry;
class PlayScreen;
class PlayerPrefs;
class Scene;
class TextCatalog;
struct GameplayScene;

struct GameScreens {
    AfterLevelScreens after;
    OfferAndConsentScreens offers;
    PlayScreen* play = nullptr;  // none headless

    // With an ad view, the local ad network's ads are drawn over the play screen.
    static GameScreens Build(Scene& scene, Entry& entry, const GameplayScene& game,
                             const TextCatalog& texts, PlayerPrefs* prefs,
                             const WinScreen::Settings& winSettings, bool withPlayScreen,
                             AdOverlayView* ads);
};
