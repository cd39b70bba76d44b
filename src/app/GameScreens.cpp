#include "app/GameScreens.h"

#include "app/KeyboardCursor.h"
#include "app/PlayScreen.h"
#include "app/RatingPrompts.h"
#include "app/screens/TutorialScreen.h"
#include "components/UnifiedText.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TextCatalog.h"
#include "engine/UIText.h"
#include "flow/Entry.h"
#include "flow/LevelDisplayer.h"
#include "playfield/camera/PlayfieldCameraFit.h"

GameScreens GameScreens::Build(Scene& scene, Entry& entry, const GameplayScene& game,
                               const TextCatalog& texts, PlayerPrefs* prefs,
                               const WinScreen::Settings& winSettings, bool withPlayScreen,
                               AdOverlayView* ads) {
    GameScreens built;
    built.after = AfterLevelScreens::Build(scene, game, texts, prefs, winSettings);
    if (withPlayScreen) {
        PlayScreen& screen = PlayScreen::Build(scene, game, prefs, ads);
        if (entry.playerDataSaver) screen.WatchSaves(*entry.playerDataSaver, texts);
        screen.SetWinScreen(built.after.win);
        built.after.rating->ConnectTo(screen);
        built.after.ConnectTo(screen);
        built.play = &screen;
        // What the keys and a gamepad point at, drawn over every screen.
        scene.Create("KeyboardCursor").Add<KeyboardCursor>().screen = &screen;
        // The tutorial's line sits in room of its own under the top bar.
        if (TutorialScreen* tutorial = built.after.tutorial) {
            tutorial->roomTop = screen.ScreenLayout().topBar.room;
            if (PlayfieldCameraFit* fit = game.cameraFit)
                fit->extraTopRoom = [tutorial] { return tutorial->ReservedRoom(); };
        }
    } else {
        // No play screen to draw, but the level number it would show still feeds the win
        // screen's level reports (the fifth and tenth levels passed).
        GameObject& level = scene.Create("LevelNumber");
        auto& text = level.Add<UIText>();
        auto& unified = level.Add<Orin::Core::UI::UnifiedText>();
        unified.uguiText = &text;
        auto& displayer = level.Add<LevelDisplayer>();
        displayer.unifiedText = &unified;
        displayer.levelPrefix = texts.Get("play.levelPrefix");
    }
    built.offers =
        OfferAndConsentScreens::Build(scene, entry, game, texts, prefs, built.after, built.play);
    return built;
}
