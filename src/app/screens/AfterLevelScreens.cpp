#include "app/screens/AfterLevelScreens.h"

#include "app/GameplaySceneBuilder.h"
#include "app/RatingPrompts.h"
#include "app/screens/TutorialScreen.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "flow/GiftPopupWin.h"
#include "flow/LevelUnlockedState.h"
#include "flow/RateIngame.h"
#include "flow/TimeTrigger.h"

AfterLevelScreens AfterLevelScreens::Build(Scene& scene, const GameplayScene& game,
                                           const TextCatalog& texts, PlayerPrefs* prefs,
                                           const WinScreen::Settings& settings) {
    AfterLevelScreens built;
    Plume::LevelUnlockedState::SetPreferenceStore(prefs);
    built.tutorial = &TutorialScreen::Build(scene, texts, game.levelDrawer);
    built.win = &WinScreen::Build(scene, texts, prefs, settings);
    built.rating = &RatingPrompts::Build(scene, game, prefs, texts);
    built.rating->Countdown().countDownTime = settings.countDownTime;
    WinScreen* win = built.win;
    built.rating->showWinScreen = [win] { win->Show(); };
    // The ten-win prompt's button takes the shop shortcut; the shop hooks its free tube there.
    RateIngame* rate = &built.rating->Rate();
    win->Gift().goToShop = [rate] { rate->OnClickDoRandomTube(); };
    return built;
}
