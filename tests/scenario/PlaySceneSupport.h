// The real gameplay scene, headless, driven through taps and frames: layout helpers, a settle
// step, and the guard that checks the liquid's bookkeeping after every settled pour.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analytics/AnalyticsClients.h"
#include "analytics/AnalyticsRecorder.h"
#include "analytics/KeyLogEvent.h"
#include "app/GameScenes.h"
#include "app/GameplaySceneBuilder.h"
#include "engine/GameObject.h"
#include "flow/Entry.h"
#include "flow/GameStateManager.h"
#include "flow/LevelSpawner.h"
#include "flow/StartupTestSupport.h"
#include "flow/UndoManager.h"
#include "persistence/SaveStore.h"
#include "playfield/layout/LevelDrawer.h"
#include "playfield/tube/Tube.h"
#include "playfield/tube/TubeMovement.h"
#include "playfield/tube/TubeView.h"
#include "puzzle/LevelEntry.h"

namespace playtest {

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

class PlayFixture : public startuptest::StartupFixture {
protected:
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

    // Builds the gameplay scene as the game does and runs its first frame, which deals a level.
    void BuildScene() {
        const auto settings = GameplaySceneBuilder::Settings::ReadFromAssets();
        harness->Build([&](Scene& scene) {
            entry = &GameScenes::BuildGameplay(
                scene, SceneSettings{}, Services(), [&](Scene& s, Entry& root) {
                    game = GameplaySceneBuilder::Build(s, root, settings);
                });
        });
        harness->RunFrames(1);
        RememberTotals();
    }

    // The record holder alone: no preference store, no services root.
    GameServices Services() const {
        GameServices services;
        services.playerData = playerData.get();
        return services;
    }

    // Replaces the dealt tubes by chosen ones, as a spawn would, and lets them settle a frame.
    void Draw(const LevelEntry& level) {
        drawn = level;
        game.levelDrawer->DrawLevel(drawn);
        harness->RunFrames(1);
        RememberTotals();
    }

    std::size_t TubeCount() const { return game.levelDrawer->ActiveTubes().size(); }
    Tube& TubeAt(std::size_t index) const { return *game.levelDrawer->ActiveTubes()[index]; }
    TubeMovement& Move(std::size_t index) const { return *TubeAt(index).tubeMovement; }
    GameState State() const { return game.gameStateManager->CurrentState(); }

    // A press on the middle of a tube's glass, delivered in the next frame.
    void Tap(std::size_t index) {
        const Vector3 p = TubeAt(index).gameObject().position();
        harness->TapWorld({p.x, p.y + 1.5f});
    }

    bool AllIdle() const {
        for (Tube* tube : game.levelDrawer->ActiveTubes())
            if (tube->tubeMovement->State() != TubeMovementState::Idle) return false;
        return !TubeMovement::IsTransfering();
    }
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
        for (Tube* tube : game.levelDrawer->ActiveTubes())
            for (const WaterData& layer : *tube->waterData())
                totals[layer.colorId] += static_cast<int>(layer.height);
        return totals;
    }
    void RememberTotals() { startTotals = ColourTotals(); }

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

    std::shared_ptr<Plume::AnalyticsRecorder> analytics;
    std::unique_ptr<SaveStore> store;
    Entry* entry = nullptr;
    GameplayScene game;
    LevelEntry drawn;
    std::map<int, int> startTotals;
};

}  // namespace playtest
