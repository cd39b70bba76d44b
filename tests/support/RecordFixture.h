// A throw-away data folder and a player record configured from data/; with StartupFixture also the
// headless backend and a local clock that follows its scripted real time, and the gameplay scene's
// roots built as the game builds them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameScenes.h"
#include "flow/Entry.h"
#include "persistence/DateTimeTicks.h"
#include "persistence/PersistentFileHelper.h"
#include "persistence/PlayerDataObject.h"
#include "persistence/PlayerDataSaver.h"
#include "persistence/WritableDataManagerProvider.h"
#include "platform/headless/HeadlessHarness.h"
#include "support/TempFolder.h"

namespace testsupport {

namespace wd = Orin::Core::Architecture::WritableData;

// Noon, 1 June 2026, local time: where the scripted clock starts.
inline const std::int64_t ClockStart = DateTimeTicks::FromCivil({2026, 6, 1, 12, 0, 0, 0});

inline std::int64_t Seconds(double s) {
    return static_cast<std::int64_t>(s * static_cast<double>(DateTimeTicks::TicksPerSecond));
}

// The data folder and the record, on whatever backend the test runs.
class RecordFixture : public ::testing::Test {
protected:
    void SetUp() override {
        wd::PersistentFileHelper::SetDataFolder(folder);
        wd::WritableDataManagerProvider::ResetManager();
        playerData = NewRecordHolder();
    }
    void TearDown() override { wd::WritableDataManagerProvider::ResetManager(); }

    static std::unique_ptr<PlayerDataObject> NewRecordHolder() {
        auto holder = std::make_unique<PlayerDataObject>();
        holder->ConfigureFromAssets();
        return holder;
    }

    // Writes a record of an earlier run, as if that run had saved it.
    void WriteEarlierRecord(std::int64_t installTime, std::int64_t lastTimeSaved,
                            float timeSpent = 0) {
        auto earlier = NewRecordHolder();
        earlier->Data().SetInstallTime(installTime);
        earlier->Data().SetLastTimeSaved(lastTimeSaved);
        earlier->Data().SetTimeSpentInGame(timeSpent);
        earlier->SaveData();
        wd::WritableDataManagerProvider::ResetManager();
        playerData = NewRecordHolder();
    }

    // What a fresh run would read from the folder now.
    PlayerData ReadBack() {
        wd::WritableDataManagerProvider::ResetManager();
        auto holder = NewRecordHolder();
        PlayerData data = holder->Data();
        wd::WritableDataManagerProvider::ResetManager();
        return data;
    }

    bool RecordFileExists() const {
        return std::filesystem::exists(folder / ("WritableData_" + playerData->Key() + ".Orin"));
    }

    PlayerData& Record() { return playerData->Data(); }

    // The record holder alone: no preference store, no services root.
    GameServices Services() const {
        GameServices services;
        services.playerData = playerData.get();
        return services;
    }

    TempFolder tempFolder;
    std::filesystem::path folder = tempFolder.path;
    std::unique_ptr<PlayerDataObject> playerData;
};

// The record on the headless backend, whose scripted real time the record's clock follows.
class StartupFixture : public RecordFixture {
protected:
    void SetUp() override {
        RecordFixture::SetUp();
        harness = std::make_unique<HeadlessHarness>();
        PlayerDataSaver::SetClock(
            [this] { return ClockStart + Seconds(harness->Platform().RealtimeSinceStartup()); });
    }
    void TearDown() override {
        harness.reset();
        PlayerDataSaver::SetClock({});
        RecordFixture::TearDown();
    }

    // The gameplay scene's roots (and the content after them), as the game builds them; no frame
    // has run yet.
    Entry& BuildGameplayRoots(const SceneSettings& settings = {}, PlayerPrefs* prefs = nullptr,
                              const GameScenes::Content& content = {}) {
        Entry* entry = nullptr;
        GameServices services = Services();
        services.prefs = prefs;
        harness->Build([&](Scene& scene) {
            entry = &GameScenes::BuildGameplay(scene, settings, services, content);
        });
        return *entry;
    }

    std::unique_ptr<HeadlessHarness> harness;
};

}  // namespace testsupport
