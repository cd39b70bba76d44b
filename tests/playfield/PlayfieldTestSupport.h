// A headless gameplay scene with the playfield: phase machine, spawner, undo, colour and skin
// managers, the level drawer and the tube template, plus helpers to lay out chosen tubes and tap
// them, for the playfield and pour tests.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analytics/AnalyticsClients.h"
#include "analytics/AnalyticsRecorder.h"
#include "app/GameScenes.h"
#include "app/GameplaySceneBuilder.h"
#include "cosmetics/ColorManager.h"
#include "cosmetics/ThemeManager.h"
#include "cosmetics/TubeSkinManager.h"
#include "engine/AssetPath.h"
#include "engine/GameObject.h"
#include "flow/Entry.h"
#include "flow/GameStateManager.h"
#include "flow/LevelGenerator.h"
#include "flow/LevelSpawner.h"
#include "flow/StartupTestSupport.h"
#include "flow/UndoManager.h"
#include "playfield/PlayfieldContext.h"
#include "playfield/layout/LevelDrawer.h"
#include "playfield/layout/PlayfieldSettings.h"
#include "playfield/layout/ScreenInfo.h"
#include "playfield/tube/Tube.h"
#include "playfield/tube/TubeMovement.h"
#include "playfield/tube/TubeTemplate.h"
#include "playfield/tube/TubeView.h"
#include "puzzle/LevelEntry.h"

namespace playfieldtest {

// Layers bottom first, as {colour, units}.
using Layers = std::vector<std::pair<int, int>>;

inline LevelEntry MakeLevel(std::initializer_list<Layers> tubes) {
    LevelEntry level;
    for (const Layers& layers : tubes) {
        TubeData data;
        for (auto [color, units] : layers)
            data.waterData->push_back({color, static_cast<float>(units)});
        level.tubes.push_back(data);
    }
    return level;
}

inline Layers LayersOf(const Tube& tube) {
    Layers out;
    for (const WaterData& layer : *tube.waterData())
        out.emplace_back(layer.colorId, static_cast<int>(layer.height));
    return out;
}

class PlayfieldFixture : public startuptest::StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        analytics = std::make_shared<Plume::AnalyticsRecorder>();
        Plume::AnalyticsClients::Install(analytics);
    }
    void TearDown() override {
        harness.reset();
        Plume::AnalyticsClients::Clear();
        StartupFixture::TearDown();
    }

    // Builds the scene and runs the first frame, in which the spawner deals a level.
    void BuildScene() {
        settings = PlayfieldSettings::ReadFromAssets();
        harness->Build([&](Scene& scene) {
            entry = &GameScenes::BuildGameplay(
                scene, SceneSettings{}, {playerData.get(), nullptr}, [&](Scene& s, Entry& root) {
                    // The game flow, cosmetics and playfield of the real scene, without the
                    // victory detector, walls and controls: these tests lay out sorted levels.
                    GameplaySceneBuilder::Settings sceneSettings;
                    sceneSettings.colorCountByLevels =
                        LevelGenerator::ReadColorCounts(AssetPath("levels.json"));
                    sceneSettings.playfield = settings;
                    GameplayScene built;
                    GameplaySceneBuilder::BuildFlow(s, root, sceneSettings, built);
                    GameplaySceneBuilder::BuildCosmetics(s, root, built);
                    GameplaySceneBuilder::BuildPlayfield(s, root, sceneSettings, built);
                    manager = built.gameStateManager;
                    spawner = built.levelSpawner;
                    undo = built.undoManager;
                    colors = built.colorManager;
                    skins = built.tubeSkinManager;
                    themes = built.themeManager;
                    screenInfo = built.screenInfo;
                    context = built.playfieldContext;
                    playfield = built.playfield;
                    drawer = built.levelDrawer;
                });
        });
        harness->RunFrames(1);
    }

    // Replaces the dealt level by a chosen one and lets it settle for a frame.
    void Draw(const LevelEntry& level) {
        drawn = level;
        drawer->DrawLevel(drawn);
        harness->RunFrames(1);
    }

    PlayerData& Record() { return playerData->Data(); }
    Tube& TubeAt(std::size_t index) const { return *drawer->ActiveTubes()[index]; }
    TubeMovement& Move(std::size_t index) const { return *TubeAt(index).tubeMovement; }

    // A press on the middle of a tube's glass.
    void Tap(std::size_t index) {
        const Vector3 p = TubeAt(index).gameObject().position();
        harness->TapWorld({p.x, p.y + 1.5f});
    }

    bool AllIdle() const {
        for (Tube* tube : drawer->ActiveTubes())
            if (tube->tubeMovement->State() != TubeMovementState::Idle) return false;
        return !TubeMovement::IsTransfering();
    }
    // Runs until every tube is at rest; false when it did not happen within the cap.
    bool Settle(int maxFrames = 600) {
        return harness->RunUntil([this] { return AllIdle(); }, maxFrames);
    }

    std::shared_ptr<Plume::AnalyticsRecorder> analytics;
    PlayfieldSettings settings;
    Entry* entry = nullptr;
    GameStateManager* manager = nullptr;
    LevelSpawner* spawner = nullptr;
    UndoManager* undo = nullptr;
    ColorManager* colors = nullptr;
    TubeSkinManager* skins = nullptr;
    ThemeManager* themes = nullptr;
    ScreenInfo* screenInfo = nullptr;
    PlayfieldContext* context = nullptr;
    GameObject* playfield = nullptr;
    LevelDrawer* drawer = nullptr;
    LevelEntry drawn;
};

}  // namespace playfieldtest
