// A gameplay root with the phase machine, the level generator and the spawner, on the headless
// backend with a throw-away data folder, for the game-flow tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalyticsClients.h"
#include "analytics/AnalyticsRecorder.h"
#include "analytics/KeyLogEvent.h"
#include "app/GameScenes.h"
#include "engine/AssetPath.h"
#include "flow/Entry.h"
#include "flow/GameStateManager.h"
#include "flow/LevelGenerator.h"
#include "flow/LevelSpawner.h"
#include "flow/StartupTestSupport.h"
#include "persistence/SaveStore.h"

namespace flowtest {

class LevelFlowFixture : public startuptest::StartupFixture {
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

    // Builds the roots, the phase machine, the generator and the spawner, and runs the first
    // frame, in which the spawner deals the first level.
    void BuildScene(std::vector<std::int32_t> colorCounts = {}) {
        if (colorCounts.empty())
            colorCounts = LevelGenerator::ReadColorCounts(AssetPath("levels.json"));
        harness->Build([&](Scene& scene) {
            entry = &GameScenes::BuildGameplay(scene, SceneSettings{}, Services(),
                                               [&](Scene& s, Entry& root) {
                                                   GameObject& flow = s.Create("GameFlow");
                                                   manager = &flow.Add<GameStateManager>();
                                                   generator = &flow.Add<LevelGenerator>();
                                                   generator->colorCountByLevels = colorCounts;
                                                   spawner = &flow.Add<LevelSpawner>();
                                                   root.gameStateManager = manager;
                                                   root.levelGenerator = generator;
                                                   root.levelSpawner = spawner;
                                               });
        });
        harness->RunFrames(1);
    }

    // The record holder alone: no preference store, no services root.
    GameServices Services() const {
        GameServices services;
        services.playerData = playerData.get();
        return services;
    }

    PlayerData& Record() { return playerData->Data(); }

    // Names of the analytics events sent so far, in order.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& event : analytics->Events()) names.push_back(event.name);
        return names;
    }

    std::shared_ptr<Plume::AnalyticsRecorder> analytics;
    std::unique_ptr<SaveStore> store;  // the typed save store behind the analytics counters
    Entry* entry = nullptr;
    GameStateManager* manager = nullptr;
    LevelGenerator* generator = nullptr;
    LevelSpawner* spawner = nullptr;
};

}  // namespace flowtest
