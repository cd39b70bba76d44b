#include "app/screens/AfterLevelScreens.h"

#include "app/GameplaySceneBuilder.h"
#include "app/RatingPrompts.h"
#include "app/screens/TutorialScreen.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "flow/TimeTrigger.h"
#include "flow/LevelUnlockedState.h"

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
    return built;
}
