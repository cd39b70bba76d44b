// Assembles the puzzle in play into a gameplay scene: phase machine, level generator and spawner,
// undo, victory, the playfield with its tube template, the colour, theme and skin managers, and
// the undo and extra-tube controls. The app, the headless tests and the bot all build it so.
#pragma once

#include <cstdint>
#include <vector>

#include "playfield/PlayfieldSettings.h"

class Scene;
class Entry;
class GameObject;
class GameStateManager;
class LevelGenerator;
class LevelSpawner;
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

// What was built, for the app's further wiring and for tests (all owned by the scene).
struct GameplayScene {
    GameStateManager* gameStateManager = nullptr;
    LevelGenerator* levelGenerator = nullptr;
    LevelSpawner* levelSpawner = nullptr;
    UndoManager* undoManager = nullptr;
    VictoryDetector* victoryDetector = nullptr;
    ColorManager* colorManager = nullptr;
    ThemeManager* themeManager = nullptr;
    TubeSkinManager* tubeSkinManager = nullptr;
    ScreenInfo* screenInfo = nullptr;
    GameObject* playfield = nullptr;
    LevelDrawer* levelDrawer = nullptr;
    Walls* walls = nullptr;
    Tube* tubeTemplate = nullptr;
    UndoButton* undoButton = nullptr;
    AddTubeButton* addTubeButton = nullptr;
};

class GameplaySceneBuilder {
public:
    // Designer values, from data/levels.json and data/layout.json.
    struct Settings {
        std::vector<std::int32_t> colorCountByLevels;
        PlayfieldSettings playfield;

        static Settings ReadFromAssets();
    };

    // Adds the pieces to a scene whose root (Entry) exists and sets the root's references to
    // them. The spawner deals the first level in the scene's first frame.
    static GameplayScene Build(Scene& scene, Entry& entry, const Settings& settings);
};
