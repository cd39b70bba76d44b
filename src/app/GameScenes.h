// The scene assembly: builds the splash and gameplay scenes in code and wires their references.
// Kept in a header so tests and benchmarks build exactly the scenes the game runs.
#pragma once

#include <functional>
#include <stdexcept>

#include "analytics/MyAnalytics.h"
#include "app/SceneSettings.h"
#include "app/ScreenCover.h"
#include "app/screens/SplashScreen.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "flow/Entry.h"
#include "flow/FadeSceneGamePlay.h"
#include "flow/FirstAwakeService.h"
#include "flow/PebbleLoadNextScene.h"
#include "flow/SetScreenNeverSleep.h"
#include "flow/SetTargetFps.h"
#include "persistence/PlayerDataSaver.h"

class PlayerDataObject;
class PlayerPrefs;

// What outlives the scenes: the record holder and the preference store (owned by main).
struct GameServices {
    PlayerDataObject* playerData = nullptr;
    PlayerPrefs* prefs = nullptr;
    // Adds the services root (kept across loads) to the first scene, before its other objects.
    std::function<void(Scene&)> buildServicesRoot = {};
};

class GameScenes {
public:
    // The rest of the gameplay scene, added after the roots (the services work hooks in here).
    using Content = std::function<void(Scene&, Entry&)>;

    // Adds the splash and the gameplay scene to the scene list and loads the splash scene.
    static void Launch(const SceneSettings& settings, const GameServices& services,
                       Content content = {}) {
        const int splashIndex = SceneManager::sceneCountInBuildSettings();
        const int gameplayIndex = splashIndex + 1;
        SceneManager::AddScene(settings.splashScene,
                               [settings, services, gameplayIndex](Scene& scene) {
                                   if (services.buildServicesRoot)
                                       services.buildServicesRoot(scene);
                                   BuildSplash(scene, settings, gameplayIndex);
                               });
        SceneManager::AddScene(settings.gameplayScene, [settings, services, content](Scene& scene) {
            BuildGameplay(scene, settings, services, content);
        });
        SceneManager::LoadScene(splashIndex);
    }

    static void BuildSplash(Scene& scene, const SceneSettings& settings, int gameplayIndex) {
        GameObject& splash = scene.Create("Splash");
        auto& loader = splash.Add<PebbleLoadNextScene>();
        loader.sceneId = gameplayIndex;
        loader.delay = settings.splashDelaySeconds;
        splash.Add<SetTargetFps>().targetFps = settings.targetFps;
        splash.Add<SetScreenNeverSleep>();
        SplashScreen::Build(scene);
    }

    // The first-wake service and the root are the scene's first objects. A scene wakes its
    // objects in creation order, so both have run before any component that content adds, which
    // may rely on Entry::Instance() and on its FirstAwake in its own Awake.
    static Entry& BuildGameplay(Scene& scene, const SceneSettings& settings,
                                const GameServices& services, const Content& content = {}) {
        if (!scene.Objects().empty())
            throw std::logic_error("the gameplay roots must be the first objects of their scene");
        if (!services.playerData)
            throw std::logic_error("the gameplay scene needs the player record");

        // The record's unlock and level-up reports go to analytics, which sits above it.
        Plume::MyAnalytics::InstallRecordReports();

        scene.Create("FirstAwakeService").Add<FirstAwakeService>();

        GameObject& root = scene.Create("Entry");
        auto& entry = root.Add<Entry>();
        entry.playerDataObject = services.playerData;
        auto& saver = root.Add<PlayerDataSaver>();
        saver.mobileInterval = settings.mobileSaveInterval;
        saver.standAloneInterval = settings.standAloneSaveInterval;
        saver.playerDataObject = services.playerData;
        saver.playerPrefs = services.prefs;
        entry.playerDataSaver = &saver;

        GameObject& device = scene.Create("DeviceSettings");
        device.Add<SetTargetFps>().targetFps = settings.targetFps;
        device.Add<SetScreenNeverSleep>();

        GameObject& fade = scene.Create("FadeSceneGamePlay");
        auto& cover = fade.Add<ScreenCover>();
        fade.Add<FadeSceneGamePlay>().image = &cover;

        if (content) content(scene, entry);
        return entry;
    }
};
