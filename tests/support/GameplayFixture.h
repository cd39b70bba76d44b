// The gameplay scene built headless through GameplaySceneBuilder's steps, driven through taps and
// frames: layout helpers, a settle step, and the guard that checks the liquid's bookkeeping after
// every settled pour. FlowFixture builds the game flow alone, PlayfieldFixture adds the cosmetics
// and the playfield (no victory detector, walls or controls, so sorted layouts stay on the
// table), PlayFixture builds the whole scene as the game does.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalyticsClients.h"
#include "analytics/AnalyticsRecorder.h"
#include "analytics/KeyLogEvent.h"
#include "app/GameScenes.h"
#include "app/GameplaySceneBuilder.h"
#include "config/ValueRemoteConfig.h"
#include "cosmetics/ColorManager.h"
#include "cosmetics/ThemeManager.h"
#include "cosmetics/TubeSkinManager.h"
#include "engine/AssetPath.h"
#include "engine/GameObject.h"
#include "flow/CampaignLevels.h"
#include "flow/Entry.h"
#include "flow/GameStateManager.h"
#include "flow/LevelGenerator.h"
#include "flow/LevelSpawner.h"
#include "flow/UndoManager.h"
#include "persistence/SaveStore.h"
#include "playfield/PlayfieldContext.h"
#include "playfield/layout/LevelDrawer.h"
#include "playfield/layout/PlayfieldSettings.h"
#include "playfield/layout/ScreenInfo.h"
#include "playfield/tube/Tube.h"
#include "playfield/tube/TubeMovement.h"
#include "playfield/tube/TubeTemplate.h"
#include "playfield/tube/TubeView.h"
#include "puzzle/LevelEntry.h"
#include "support/Layouts.h"
#include "support/RecordFixture.h"

namespace testsupport {

class GameplayFixture : public StartupFixture {
protected:
    // How much of the scene BuildScene builds: Build's steps up to this one.
    enum class Steps { Flow, Playfield, All };

    explicit GameplayFixture(Steps steps) : steps_(steps) {}

    void SetUp() override {
        StartupFixture::SetUp();
        analytics = std::make_shared<Plume::AnalyticsRecorder>();
        Plume::AnalyticsClients::Install(analytics);
        store = std::make_unique<SaveStore>(folder);
        KeyLogEvent::SetStore(store.get());
    }
    void TearDown() override {
        harness.reset();
        KeyLogEvent::SetStore(nullptr);
        store.reset();
        Plume::AnalyticsClients::Clear();
        StartupFixture::TearDown();
    }

    // Builds the scene and runs its first frame, in which the spawner deals a level. The colour
    // counts by level are data/levels.json's unless given.
    void BuildScene(std::vector<std::int32_t> colorCounts = {}) {
        GameplaySceneBuilder::Settings sceneSettings =
            GameplaySceneBuilder::Settings::ReadFromAssets();
        if (!colorCounts.empty()) {
            sceneSettings.colorCountByLevels = std::move(colorCounts);
            // The curve's bands are set for the campaign's colour counts, not a test's.
            sceneSettings.difficultyCurve.enabled = false;
        }
        playfieldSettings_ = sceneSettings.playfield;
        entry = &BuildGameplayRoots({}, nullptr, [&](Scene& s, Entry& root) {
            if (beforeGameplay) beforeGameplay(s);
            BuildSteps(s, root, sceneSettings);
        });
        harness->RunFrames(1);
        RememberTotals();
    }

    // Replaces the dealt tubes by chosen ones, as a spawn would, and lets them settle a frame.
    void Draw(const LevelEntry& level) {
        drawn = level;
        built_.levelDrawer->DrawLevel(drawn);
        harness->RunFrames(1);
        RememberTotals();
    }

    std::size_t TubeCount() const { return built_.levelDrawer->ActiveTubes().size(); }
    Tube& TubeAt(std::size_t index) const { return *built_.levelDrawer->ActiveTubes()[index]; }
    TubeMovement& Move(std::size_t index) const { return *TubeAt(index).tubeMovement; }
    GameState State() const { return built_.gameStateManager->CurrentState(); }

    // A press on the middle of a tube's glass, delivered in the next frame.
    void Tap(std::size_t index) {
        const Vector3 p = TubeAt(index).gameObject().position();
        harness->TapWorld({p.x, p.y + 1.5f});
    }

    bool AllIdle() const {
        for (Tube* tube : built_.levelDrawer->ActiveTubes())
            if (tube->tubeMovement->State() != TubeMovementState::Idle) return false;
        return !TubeMovement::IsTransfering();
    }
    // Runs until every tube is at rest; false when it did not happen within the cap.
    bool Settle(int maxFrames = 600) {
        return harness->RunUntil([this] { return AllIdle(); }, maxFrames);
    }

    // Lifts one tube, taps another, and waits for the pour to settle; then checks the guard.
    void Pour(std::size_t from, std::size_t to) {
        SCOPED_TRACE("pour " + std::to_string(from) + " -> " + std::to_string(to));
        Tap(from);
        Tap(to);
        ASSERT_TRUE(Settle());
        ExpectBookkeeping();
    }

    // Units of each colour now on the playfield.
    std::map<int, int> ColourTotals() const {
        std::map<int, int> totals;
        for (Tube* tube : built_.levelDrawer->ActiveTubes())
            for (const WaterData& layer : *tube->waterData())
                totals[layer.colorId] += static_cast<int>(layer.height);
        return totals;
    }
    void RememberTotals() {
        if (built_.levelDrawer) startTotals = ColourTotals();
    }

    // At rest: whole layers of at least one unit, no two alike in a row, at most four units a
    // tube, the model counter equal to the layer sum, and every colour's total unchanged.
    void ExpectBookkeeping() const {
        for (std::size_t i = 0; i < TubeCount(); ++i) {
            SCOPED_TRACE("tube " + std::to_string(i));
            const Tube& tube = TubeAt(i);
            float sum = 0;
            int previous = -2;
            for (const WaterData& layer : *tube.waterData()) {
                EXPECT_EQ(layer.height, static_cast<float>(static_cast<int>(layer.height)));
                EXPECT_GE(layer.height, 1.0f);
                EXPECT_NE(layer.colorId, previous);
                previous = layer.colorId;
                sum += layer.height;
            }
            EXPECT_LE(sum, 4.0f);
            EXPECT_EQ(static_cast<float>(tube.CurrentWaterHeight()), sum);
            // The view keeps its own float total beside the layers; it may carry float dust.
            EXPECT_NEAR(tube.tubeView->WaterHeight(), sum, 1e-4f) << "the view's running total";
        }
        EXPECT_EQ(ColourTotals(), startTotals);
    }

    // Names of the analytics events sent so far, in order.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& event : analytics->Events()) names.push_back(event.name);
        return names;
    }

    // Added to the scene after its roots and before the gameplay pieces (a services root, say).
    std::function<void(Scene&)> beforeGameplay;
    // Added after the gameplay pieces, with what was built (a play screen over them, say).
    std::function<void(Scene&, const GameplayScene&)> afterGameplay;

    std::shared_ptr<Plume::AnalyticsRecorder> analytics;
    std::unique_ptr<SaveStore> store;  // the typed save store behind the analytics counters
    Entry* entry = nullptr;
    LevelEntry drawn;
    std::map<int, int> startTotals;

    // Each fixture takes the handles its tests use on what was built.
    virtual void Bind(const GameplayScene& built) = 0;
    const PlayfieldSettings& PlayfieldSettingsUsed() const { return playfieldSettings_; }

private:
    void BuildSteps(Scene& s, Entry& root, const GameplaySceneBuilder::Settings& sceneSettings) {
        entry = &root;  // for the screens added after the gameplay pieces
        if (steps_ == Steps::All) {
            built_ = GameplaySceneBuilder::Build(s, root, sceneSettings);
        } else {
            GameplaySceneBuilder::BuildFlow(s, root, sceneSettings, built_);
            if (steps_ == Steps::Playfield) {
                GameplaySceneBuilder::BuildCosmetics(s, root, built_);
                GameplaySceneBuilder::BuildPlayfield(s, root, sceneSettings, built_);
            }
        }
        Bind(built_);
        if (afterGameplay) afterGameplay(s, built_);
    }

    GameplayScene built_;
    PlayfieldSettings playfieldSettings_;
    Steps steps_;
};

// The game flow's managers alone: phase machine, generator, spawner and undo.
class FlowFixture : public GameplayFixture {
protected:
    FlowFixture() : GameplayFixture(Steps::Flow) {}
    void Bind(const GameplayScene& built) override {
        manager = built.gameStateManager;
        generator = built.levelGenerator;
        spawner = built.levelSpawner;
        campaign = built.campaign;
    }

    GameStateManager* manager = nullptr;
    LevelGenerator* generator = nullptr;
    LevelSpawner* spawner = nullptr;
    CampaignLevels* campaign = nullptr;
};

// The flow, the cosmetics and the playfield with its tube template.
class PlayfieldFixture : public GameplayFixture {
protected:
    PlayfieldFixture() : GameplayFixture(Steps::Playfield) {}
    void Bind(const GameplayScene& built) override {
        settings = PlayfieldSettingsUsed();
        manager = built.gameStateManager;
        spawner = built.levelSpawner;
        undo = built.undoManager;
        colors = built.colorManager;
        skins = built.tubeSkinManager;
        themes = built.themeManager;
        screenInfo = built.screenInfo;
        playfield = built.playfield;
        drawer = built.levelDrawer;
        context = built.playfieldContext;
    }

    PlayfieldSettings settings;
    GameStateManager* manager = nullptr;
    LevelSpawner* spawner = nullptr;
    UndoManager* undo = nullptr;
    ColorManager* colors = nullptr;
    TubeSkinManager* skins = nullptr;
    ThemeManager* themes = nullptr;
    ScreenInfo* screenInfo = nullptr;
    GameObject* playfield = nullptr;
    LevelDrawer* drawer = nullptr;
    PlayfieldContext* context = nullptr;
};

// The whole gameplay scene, as the game builds it.
class PlayFixture : public GameplayFixture {
protected:
    PlayFixture() : GameplayFixture(Steps::All) {}
    void Bind(const GameplayScene& built) override { game = built; }

    GameplayScene game;
};

}  // namespace testsupport
