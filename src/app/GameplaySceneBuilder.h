// Assembles the puzzle in play into a gameplay scene: phase machine with its scene events and
// switcher, level generator and spawner, undo, victory, the colour, theme and skin managers with
// the background, the playfield with its tube template, the camera (fit, clear colour, shake),
// the pour haptics, the undo and extra-tube controls, the interstitial on return to the app and
// the testers' level setter. The app, the headless tests and the bot all build it so.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Feel.h"
#include "flow/DailyPuzzle.h"
#include "flow/LevelSource.h"
#include "playfield/layout/PlayfieldSettings.h"
#include "puzzle/DifficultyCurve.h"

class Scene;
class PlayerDataObject;
class Entry;
class GameObject;
class GameStateManager;
class LevelGenerator;
class LevelSpawner;
class CampaignLevels;
class UndoManager;
class VictoryDetector;
class ScreenInfo;
class LevelDrawer;
class Walls;
class Tube;
class ColorManager;
class ThemeManager;
class TubeSkinManager;
class UndoButton;
class AddTubeButton;
class PlayfieldContext;
class GameStateEvents;
class GameStateSwitcher;
class BackgroundDisplayer;
class CameraColorChanger;
class MainCameraVibrator;
class MainCameraShake;
class PlayfieldCameraFit;
class WaterHaptic;
class NiceVibrationTriggerer;
class ShowInterAdsOnAppResume;
class TestLevelSetter;
class HintManager;
class DeadEndWatcher;
class PlayfieldFeel;
class ConfettiBurst;

// What was built, for the app's further wiring and for tests (all owned by the scene).
struct GameplayScene {
    PlayerDataObject* playerDataObject = nullptr;  // the root's record
    GameStateManager* gameStateManager = nullptr;
    GameStateEvents* gameStateEvents = nullptr;  // the scene's bindings of the phase changes
    GameStateSwitcher* gameStateSwitcher = nullptr;
    LevelGenerator* levelGenerator = nullptr;
    LevelSpawner* levelSpawner = nullptr;
    CampaignLevels* campaign = nullptr;  // the spawner's first level source
    DailyPuzzle* daily = nullptr;        // the daily puzzle, opened from the menu
    UndoManager* undoManager = nullptr;
    VictoryDetector* victoryDetector = nullptr;
    ColorManager* colorManager = nullptr;
    ThemeManager* themeManager = nullptr;
    TubeSkinManager* tubeSkinManager = nullptr;
    BackgroundDisplayer* backgroundDisplayer = nullptr;
    ScreenInfo* screenInfo = nullptr;
    PlayfieldContext* playfieldContext = nullptr;
    GameObject* playfield = nullptr;
    LevelDrawer* levelDrawer = nullptr;
    Walls* walls = nullptr;
    Tube* tubeTemplate = nullptr;
    UndoButton* undoButton = nullptr;
    AddTubeButton* addTubeButton = nullptr;
    PlayfieldCameraFit* cameraFit = nullptr;
    CameraColorChanger* cameraColorChanger = nullptr;
    MainCameraVibrator* mainCameraVibrator = nullptr;
    MainCameraShake* mainCameraShake = nullptr;
    WaterHaptic* waterHaptic = nullptr;
    NiceVibrationTriggerer* niceVibrationTriggerer = nullptr;
    ShowInterAdsOnAppResume* showInterAdsOnAppResume = nullptr;
    TestLevelSetter* testLevelSetter = nullptr;
    HintManager* hintManager = nullptr;
    DeadEndWatcher* deadEndWatcher = nullptr;
    PlayfieldFeel* playfieldFeel = nullptr;
    ConfettiBurst* confetti = nullptr;
};

class GameplaySceneBuilder {
public:
    // The win's confetti draws over the tubes and under the play screen's HUD and controls (from
    // 1,000,000 up) and the win card above them.
    static constexpr int ConfettiOrder = 999'999;

    // Designer values, from data/levels.json, data/campaign.json, data/layout.json and
    // data/feel.json.
    struct Settings {
        std::vector<std::int32_t> colorCountByLevels;
        bool dealSolvableOnly = false;
        WinRewards campaignRewards{100, 300};
        DailyPuzzle::Settings daily;      // data/daily.json
        DifficultyCurve difficultyCurve;  // off unless levels.json turns it on
        double hintCost = 50;             // data/hints.json
        PlayfieldSettings playfield;
        FeelSettings feel;

        static Settings ReadFromAssets();
    };

    // Adds the pieces to a scene whose root (Entry) exists and sets the root's references to
    // them. The spawner deals the first level in the scene's first frame.
    static GameplayScene Build(Scene& scene, Entry& entry, const Settings& settings);

    // Build's steps, in its order; a test may assemble a reduced scene from the first three.
    // The game flow's managers, set on the root, with the phase's scene events and switcher.
    static void BuildFlow(Scene& scene, Entry& entry, const Settings& settings,
                          GameplayScene& built);
    // The colour, theme and skin managers, reading the root's record, and the background that
    // shows the chosen theme.
    static void BuildCosmetics(Scene& scene, Entry& entry, GameplayScene& built);
    // The playfield: its context connected to the flow, the screen measure, the tube template and
    // the level drawer.
    static void BuildPlayfield(Scene& scene, Entry& entry, const Settings& settings,
                               GameplayScene& built);
    // The main camera: its fit to the tubes (after which the screen is measured), its clear
    // colour for each new game, and its shake behind the root's camera vibrator.
    static void BuildCamera(Scene& scene, Entry& entry, const Settings& settings,
                            GameplayScene& built);
    // The pour's haptic pulses.
    static void BuildFeedback(Scene& scene, GameplayScene& built);
    static void BuildWallsAndVictory(Scene& scene, const Settings& settings, GameplayScene& built);
    static void BuildControls(Scene& scene, GameplayScene& built);
    // The interstitial chance when the player comes back to the app.
    static void BuildAdsOnResume(Scene& scene, GameplayScene& built);
    // What testers reach from the command line: the level setter.
    static void BuildTesterTools(Scene& scene, GameplayScene& built);
    // The hint and the dead-end watcher, over the live tubes and the undo history.
    static void BuildHints(Scene& scene, const Settings& settings, GameplayScene& built);
    // The feel in force, the tubes' entrance, the win's celebration (started by the won event),
    // the completed tube's haptic pop and the receiver's wave height.
    static void BuildFeel(Scene& scene, const Settings& settings, GameplayScene& built);
};
