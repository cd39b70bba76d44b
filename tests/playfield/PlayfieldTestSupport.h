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

#include "ads/ValueRemoteConfig.h"
#include "analytics/AnalyticsClients.h"
#include "analytics/AnalyticsRecorder.h"
#include "app/GameScenes.h"
#include "engine/GameObject.h"
#include "flow/Entry.h"
#include "flow/GameStateManager.h"
#include "flow/LevelGenerator.h"
#include "flow/LevelSpawner.h"
#include "flow/StartupTestSupport.h"
#include "flow/UndoManager.h"
#include "persistence/AssetPath.h"
#include "playfield/LevelDrawer.h"
#include "playfield/PlayfieldSettings.h"
#include "playfield/ScreenInfo.h"
#include "playfield/Tube.h"
#include "playfield/TubeMovement.h"
#include "playfield/TubeTemplate.h"
#include "playfield/TubeView.h"
#include "puzzle/LevelEntry.h"
#include "shop/ColorManager.h"
#include "shop/ThemeManager.h"
#include "shop/TubeSkinManager.h"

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
        ValueRemoteConfig::ResetToInitial();
    }
    void TearDown() override {
        harness.reset();
        Plume::AnalyticsClients::Clear();
        ValueRemoteConfig::ResetToInitial();
        TubeMovement::SetIsTransfering(false);
        TubeMovement::SetActiveTube(nullptr);
        StartupFixture::TearDown();
    }

    // Builds the scene and runs the first frame, in which the spawner deals a level.
    void BuildScene() {
        settings = PlayfieldSettings::ReadFromAssets();
        harness->Build([&](Scene& scene) {
            entry = &GameScenes::BuildGameplay(
                scene, SceneSettings{}, {playerData.get(), nullptr}, [&](Scene& s, Entry& root) {
                    GameObject& flow = s.Create("GameFlow");
                    manager = &flow.Add<GameStateManager>();
                    auto& generator = flow.Add<LevelGenerator>();
                    generator.colorCountByLevels =
                        LevelGenerator::ReadColorCounts(AssetPath("levels.json"));
                    spawner = &flow.Add<LevelSpawner>();
                    undo = &flow.Add<UndoManager>();
                    undo->levelSpawner = spawner;
                    colors = &flow.Add<ColorManager>();
                    colors->LoadFromAssets();
                    skins = &flow.Add<TubeSkinManager>();
                    skins->LoadFromAssets();
                    themes = &flow.Add<ThemeManager>();
                    themes->LoadFromAssets();
                    root.gameStateManager = manager;
                    root.levelGenerator = &generator;
                    root.levelSpawner = spawner;
                    root.undoManager = undo;
                    root.colorManager = colors;
                    root.tubeSkinManager = skins;
                    root.themeManager = themes;

                    GameObject& screen = s.Create("ScreenInfo");
                    screenInfo = &screen.Add<ScreenInfo>();
                    settings.ApplyTo(*screenInfo);
                    root.screenInfo = screenInfo;

                    playfield = &s.Create("Playfield");
                    GameObject& drawerObject = s.Create("LevelDrawer", playfield);
                    Tube& prototype = TubeTemplate::Build(s, nullptr, settings);
                    drawer = &drawerObject.Add<LevelDrawer>();
                    settings.ApplyTo(*drawer);
                    drawer->tubeProtoype = &prototype;
                    drawer->playfieldTransform = playfield;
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
    GameObject* playfield = nullptr;
    LevelDrawer* drawer = nullptr;
    LevelEntry drawn;
};

}  // namespace playfieldtest
