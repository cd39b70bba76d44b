#include "app/GameplaySceneBuilder.h"

#include "ads/ShowInterAdsOnAppResume.h"
#include "cosmetics/BackgroundDisplayer.h"
#include "cosmetics/CameraColorChanger.h"
#include "cosmetics/ColorManager.h"
#include "cosmetics/ThemeManager.h"
#include "cosmetics/TubeSkinManager.h"
#include "engine/AssetPath.h"
#include "engine/GameObject.h"
#include "engine/QuadRenderer.h"
#include "engine/Scene.h"
#include "engine/UIElement.h"
#include "flow/AddTubeButton.h"
#include "flow/CampaignLevels.h"
#include "flow/DailyPuzzle.h"
#include "flow/Entry.h"
#include "flow/FadeSceneGamePlay.h"
#include "flow/GameBalance.h"
#include "flow/GameStateEvents.h"
#include "flow/GameStateManager.h"
#include "flow/GameStateSwitcher.h"
#include "flow/LevelGenerator.h"
#include "flow/LevelSpawner.h"
#include "flow/TestLevelSetter.h"
#include "flow/UndoButton.h"
#include "flow/UndoManager.h"
#include "flow/VictoryDetector.h"
#include "flow/hints/DeadEndWatcher.h"
#include "flow/hints/HintManager.h"
#include "persistence/PlayerDataSaver.h"
#include "playfield/PlayfieldContext.h"
#include "playfield/camera/MainCameraShake.h"
#include "playfield/camera/PlayfieldCameraFit.h"
#include "playfield/feedback/MainCameraVibrator.h"
#include "playfield/feedback/NiceVibrationTriggerer.h"
#include "playfield/feedback/WaterHaptic.h"
#include "playfield/feel/ConfettiBurst.h"
#include "playfield/feel/ConfettiPiece.h"
#include "playfield/feel/PlayfieldFeel.h"
#include "playfield/layout/LevelDrawer.h"
#include "playfield/layout/ScreenInfo.h"
#include "playfield/layout/Walls.h"
#include "playfield/tube/PourTuning.h"
#include "playfield/tube/Tube.h"
#include "playfield/tube/TubeMovement.h"
#include "playfield/tube/TubeTemplate.h"
#include "playfield/tube/WaterWave.h"

GameplaySceneBuilder::Settings GameplaySceneBuilder::Settings::ReadFromAssets() {
    Settings settings;
    settings.colorCountByLevels = LevelGenerator::ReadColorCounts(AssetPath("levels.json"));
    settings.dealSolvableOnly = LevelGenerator::ReadDealSolvableOnly(AssetPath("levels.json"));
    settings.campaignRewards = CampaignLevels::ReadRewards(AssetPath("campaign.json"));
    settings.daily = DailyPuzzle::Settings::ReadFromAssets();
    settings.difficultyCurve = LevelGenerator::ReadDifficultyCurve(AssetPath("levels.json"));
    settings.playfield = PlayfieldSettings::ReadFromAssets();
    settings.hintCost = HintManager::ReadHintCost(AssetPath("hints.json"));
    settings.feel = FeelSettings::ReadFromAssets();
    return settings;
}

GameplayScene GameplaySceneBuilder::Build(Scene& scene, Entry& entry, const Settings& settings) {
    GameplayScene built;
    BuildFlow(scene, entry, settings, built);
    BuildCosmetics(scene, entry, built);
    BuildPlayfield(scene, entry, settings, built);
    BuildCamera(scene, entry, settings, built);
    BuildFeedback(scene, built);
    BuildWallsAndVictory(scene, settings, built);
    BuildControls(scene, built);
    BuildAdsOnResume(scene, built);
    BuildTesterTools(scene, built);
    BuildHints(scene, settings, built);
    BuildFeel(scene, settings, built);
    return built;
}

void GameplaySceneBuilder::BuildFlow(Scene& scene, Entry& entry, const Settings& settings,
                                     GameplayScene& built) {
    built.playerDataObject = entry.playerDataObject;
    // The managers first: later objects reach them through the root when they wake.
    GameObject& flow = scene.Create("GameFlow");
    built.gameStateManager = &flow.Add<GameStateManager>();
    built.levelGenerator = &flow.Add<LevelGenerator>();
    built.levelGenerator->colorCountByLevels = settings.colorCountByLevels;
    built.levelGenerator->fairDeal.solvableOnly = settings.dealSolvableOnly;
    built.levelGenerator->difficultyCurve = settings.difficultyCurve;
    built.levelSpawner = &flow.Add<LevelSpawner>();
    built.campaign = &flow.Add<CampaignLevels>();
    built.campaign->levelGenerator = built.levelGenerator;
    built.campaign->rewards = settings.campaignRewards;
    built.levelSpawner->SelectSource(*built.campaign);
    built.daily = &flow.Add<DailyPuzzle>();
    built.daily->settings = settings.daily;
    built.daily->afterWin = built.campaign;
    built.undoManager = &flow.Add<UndoManager>();
    built.undoManager->levelSpawner = built.levelSpawner;
    // After the manager: the relay subscribes to it through the root when it is enabled.
    built.gameStateEvents = &flow.Add<GameStateEvents>();
    built.gameStateSwitcher = &flow.Add<GameStateSwitcher>();
    entry.gameStateManager = built.gameStateManager;
    entry.levelGenerator = built.levelGenerator;
    entry.levelSpawner = built.levelSpawner;
    entry.undoManager = built.undoManager;
    auto& balance = flow.Add<GameBalance>();
    balance.playerDataObject = entry.playerDataObject;
    entry.gameBalance = &balance;
    // A won level is written at the end of its frame (one save however the win came), so a
    // crash before the next scheduled save does not take it back, nor its pending reward.
    GameStateManager* states = built.gameStateManager;
    states->OnStateChanged.AddPersistent([states] {
        if (states->CurrentState() != GameState::Over || !states->WonFlag()) return;
        if (Entry* root = Entry::Instance(); root && root->playerDataSaver)
            root->playerDataSaver->SetSaveThisFrame(true);
    });
}

void GameplaySceneBuilder::BuildCosmetics(Scene& scene, Entry& entry, GameplayScene& built) {
    GameObject& cosmetics = scene.Create("Cosmetics");
    built.colorManager = &cosmetics.Add<ColorManager>();
    built.colorManager->LoadFromAssets();
    built.colorManager->playerDataObject = entry.playerDataObject;
    if (built.gameStateManager)
        built.colorManager->beforeBeat = &built.gameStateManager->OnBeforeBeat;
    built.themeManager = &cosmetics.Add<ThemeManager>();
    built.themeManager->LoadFromAssets();
    built.themeManager->playerDataObject = entry.playerDataObject;
    built.tubeSkinManager = &cosmetics.Add<TubeSkinManager>();
    built.tubeSkinManager->LoadFromAssets();
    built.tubeSkinManager->playerDataObject = entry.playerDataObject;
    entry.colorManager = built.colorManager;
    entry.themeManager = built.themeManager;
    entry.tubeSkinManager = built.tubeSkinManager;

    // The background's picture holder: the displayer names the chosen theme's picture on it, and
    // whatever paints the background paints that picture. The plain quad itself draws nothing.
    GameObject& background = scene.Create("Background");
    auto& picture = background.Add<QuadRenderer>();
    picture.SetEnabled(false);
    built.backgroundDisplayer = &background.Add<BackgroundDisplayer>();
    built.backgroundDisplayer->backgroundImage = &picture;
}

void GameplaySceneBuilder::BuildPlayfield(Scene& scene, Entry& entry, const Settings& settings,
                                          GameplayScene& built) {
    // The context before anything of the playfield wakes: tubes and the drawer read it then.
    GameObject& contextObject = scene.Create("PlayfieldContext");
    PlayfieldContext& context = contextObject.Add<PlayfieldContext>();
    built.playfieldContext = &context;
    settings.playfield.ApplyTo(context);
    context.pourTuning = PourTuning::Remote;
    if (GameStateManager* states = built.gameStateManager) {
        context.isPreparing = [states] { return states->CurrentState() == GameState::Prepare; };
        context.isOver = [states] { return states->CurrentState() == GameState::Over; };
        context.isWon = [states] {
            return states->CurrentState() == GameState::Over && states->WonFlag();
        };
        context.stateChanged = &states->OnStateChanged;
        context.gameReset = &states->OnReset;
        context.connections.push_back(
            context.OnPlayStarted.Subscribe([states] { states->SwitchToBeat(); }));
    }
    if (LevelSpawner* spawner = built.levelSpawner) {
        context.levelSpawned = &spawner->OnSpawnedLevelEntry;
        context.currentLevelEntry = [spawner] { return spawner->CurrentLevelEntry().get(); };
    }
    if (UndoManager* undo = built.undoManager) {
        context.connections.push_back(
            context.OnPourCommitted.Subscribe([undo](Tube* giver, Tube* receiver, int amount) {
                undo->RegisterStep({giver, receiver, amount});
            }));
    }

    GameObject& screen = scene.Create("ScreenInfo");
    built.screenInfo = &screen.Add<ScreenInfo>();
    settings.playfield.ApplyTo(*built.screenInfo);
    entry.screenInfo = built.screenInfo;

    built.playfield = &scene.Create("Playfield");
    GameObject& drawerObject = scene.Create("LevelDrawer", built.playfield);
    built.tubeTemplate = &TubeTemplate::Build(scene, nullptr, settings.playfield);
    built.levelDrawer = &drawerObject.Add<LevelDrawer>();
    settings.playfield.ApplyTo(*built.levelDrawer);
    built.levelDrawer->tubeProtoype = built.tubeTemplate;
    built.levelDrawer->playfieldTransform = built.playfield;
}

void GameplaySceneBuilder::BuildCamera(Scene& scene, Entry& entry, const Settings& settings,
                                       GameplayScene& built) {
    GameObject& camera = scene.Create("MainCamera");
    built.cameraFit = &camera.Add<PlayfieldCameraFit>();
    settings.playfield.ApplyTo(*built.cameraFit);
    built.cameraFit->levelDrawer = built.levelDrawer;
    if (built.screenInfo) {
        // The walls and the layout see the camera as it is shown, not as it was before the fit.
        built.screenInfo->measureWhenCreated = false;
        built.cameraFit->screenInfo = built.screenInfo;
    }

    built.cameraColorChanger = &camera.Add<CameraColorChanger>();
    built.cameraColorChanger->LoadFromAssets();
    built.cameraColorChanger->playerDataObject = entry.playerDataObject;
    if (built.gameStateManager)
        built.cameraColorChanger->beforeBeat = &built.gameStateManager->OnBeforeBeat;

    built.mainCameraShake = &camera.Add<MainCameraShake>();
    built.mainCameraVibrator = &camera.Add<MainCameraVibrator>();
    built.mainCameraVibrator->vibrateDelegate.Bind(
        [shake = built.mainCameraShake] { shake->Shake(); });
    entry.mainCameraVibrator = built.mainCameraVibrator;
}

void GameplaySceneBuilder::BuildFeedback(Scene& scene, GameplayScene& built) {
    GameObject& haptics = scene.Create("WaterHaptic");
    built.niceVibrationTriggerer = &haptics.Add<NiceVibrationTriggerer>();
    built.waterHaptic = &haptics.Add<WaterHaptic>();
    built.waterHaptic->niceVibrationTriggerer = built.niceVibrationTriggerer;
}

void GameplaySceneBuilder::BuildWallsAndVictory(Scene& scene, const Settings& settings,
                                                GameplayScene& built) {
    GameObject& walls = scene.Create("Walls");
    built.walls = &walls.Add<Walls>();
    settings.playfield.ApplyTo(*built.walls);
    built.walls->topWall = &scene.Create("TopWall", &walls);
    built.walls->bottomWall = &scene.Create("BottomWall", &walls);
    built.walls->leftWall = &scene.Create("LeftWall", &walls);
    built.walls->rightWall = &scene.Create("RightWall", &walls);

    GameObject& victory = scene.Create("VictoryDetector");
    built.victoryDetector = &victory.Add<VictoryDetector>();
    built.victoryDetector->levelDrawer = built.levelDrawer;
}

void GameplaySceneBuilder::BuildControls(Scene& scene, GameplayScene& built) {
    GameObject& undoObject = scene.Create("UndoButton");
    undoObject.Add<UIElement>().selectable = true;
    built.undoButton = &undoObject.Add<UndoButton>();
    built.undoButton->videoObject = &scene.Create("UndoVideoMarker", &undoObject);

    GameObject& addTubeObject = scene.Create("AddTubeButton");
    addTubeObject.Add<UIElement>().selectable = true;
    built.addTubeButton = &addTubeObject.Add<AddTubeButton>();
    built.addTubeButton->levelDrawer = built.levelDrawer;
    built.addTubeButton->levelSpawner = built.levelSpawner;
    built.addTubeButton->normalButtonObject = &scene.Create("Normal", &addTubeObject);
    built.addTubeButton->disabledButtonObject = &scene.Create("Disabled", &addTubeObject);
}

void GameplaySceneBuilder::BuildAdsOnResume(Scene& scene, GameplayScene& built) {
    // The ad front is the services root's, found when an attempt is made.
    built.showInterAdsOnAppResume =
        &scene.Create("ShowInterAdsOnAppResume").Add<ShowInterAdsOnAppResume>();
}

void GameplaySceneBuilder::BuildTesterTools(Scene& scene, GameplayScene& built) {
    built.testLevelSetter = &scene.Create("TestLevelSetter").Add<TestLevelSetter>();
    built.testLevelSetter->campaign = built.campaign;
}

void GameplaySceneBuilder::BuildHints(Scene& scene, const Settings& settings,
                                      GameplayScene& built) {
    GameObject& hints = scene.Create("Hints");
    built.hintManager = &hints.Add<HintManager>();
    built.hintManager->levelDrawer = built.levelDrawer;
    built.hintManager->levelSpawner = built.levelSpawner;
    built.hintManager->playerDataObject = built.playerDataObject;
    built.hintManager->hintCost = settings.hintCost;
    built.deadEndWatcher = &hints.Add<DeadEndWatcher>();
    built.deadEndWatcher->levelDrawer = built.levelDrawer;
    built.deadEndWatcher->undoManager = built.undoManager;
}

void GameplaySceneBuilder::BuildFeel(Scene& scene, const Settings& settings, GameplayScene& built) {
    Feel::SetSettings(settings.feel);
    if (built.tubeTemplate && built.tubeTemplate->tubeMovement &&
        built.tubeTemplate->tubeMovement->waterWave)
        built.tubeTemplate->tubeMovement->waterWave->maxHeightScale = settings.feel.pour.waveHeight;

    GameObject& feel = scene.Create("PlayfieldFeel");
    GameObject& piece = scene.Create("ConfettiPiece", &feel);
    piece.Hide();
    auto& prototype = piece.Add<ConfettiPiece>();
    built.confetti = &feel.Add<ConfettiBurst>();
    built.confetti->prototype = &prototype;
    built.confetti->colorManager = built.colorManager;
    // Over the play screen and its panels (the win screen too), under a full-screen ad.
    built.confetti->sortingOrder = ConfettiOrder;
    built.playfieldFeel = &feel.Add<PlayfieldFeel>();
    built.playfieldFeel->levelDrawer = built.levelDrawer;
    built.playfieldFeel->confetti = built.confetti;
    built.playfieldFeel->firstDropDelay =
        FadeSceneGamePlay::HoldSeconds + FadeSceneGamePlay::FadeSeconds / 2;

    PlayfieldContext* context = built.playfieldContext;
    if (!context) return;
    // The celebration follows the game's won event itself, so the win screen's arrival leaves it
    // running.
    if (built.gameStateEvents)
        context->connections.push_back(built.gameStateEvents->onWon.AddListener(
            [celebration = built.playfieldFeel] { celebration->Celebrate(); }));
    if (NiceVibrationTriggerer* haptics = built.niceVibrationTriggerer)
        context->connections.push_back(
            TubeMovement::OnAnyTubeCompleted.Subscribe([haptics] { haptics->Haptic(); }));
}
