#include "app/screens/AfterLevelScreens.h"

#include "app/GameplaySceneBuilder.h"
#include "app/screens/TutorialScreen.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "flow/LevelCompleteCountdown.h"
#include "flow/LevelUnlockedState.h"

AfterLevelScreens AfterLevelScreens::Build(Scene& scene, const GameplayScene& game,
                                           const TextCatalog& texts, PlayerPrefs* prefs,
                                           const WinScreen::Settings& settings) {
    AfterLevelScreens built;
    Plume::LevelUnlockedState::SetPreferenceStore(prefs);
    built.tutorial = &TutorialScreen::Build(scene, texts, game.levelDrawer);
    built.win = &WinScreen::Build(scene, texts, prefs, settings);
    GameObject& countdownObject = scene.Create("LevelCompleteCountdown");
    auto& countdown = countdownObject.Add<LevelCompleteCountdown>();
    countdown.countDownTime = settings.countDownTime;
    countdown.gameStateManager = game.gameStateManager;
    WinScreen* win = built.win;
    countdown.timeOut = [win] { win->Show(); };
    built.countdown = &countdown;
    return built;
}
