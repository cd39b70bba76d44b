// A throw-away data folder, a player record configured from data/, and a local clock that follows
// the headless backend's scripted real time, for the start-up tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "persistence/DateTimeTicks.h"
#include "persistence/PersistentFileHelper.h"
#include "persistence/PlayerDataObject.h"
#include "persistence/PlayerDataSaver.h"
#include "persistence/WritableDataManagerProvider.h"
#include "platform/headless/HeadlessHarness.h"

namespace startuptest {

namespace wd = Orin::Core::Architecture::WritableData;

// Noon, 1 June 2026, local time: where the scripted clock starts.
inline const std::int64_t ClockStart = DateTimeTicks::FromCivil({2026, 6, 1, 12, 0, 0, 0});

inline std::int64_t Seconds(double s) {
    return static_cast<std::int64_t>(s * static_cast<double>(DateTimeTicks::TicksPerSecond));
}

class StartupFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("ws-startup-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        wd::PersistentFileHelper::SetDataFolder(folder);
        wd::WritableDataManagerProvider::ResetManager();
        harness = std::make_unique<HeadlessHarness>();
        PlayerDataSaver::SetClock(
            [this] { return ClockStart + Seconds(harness->Platform().RealtimeSinceStartup()); });
        playerData = NewRecordHolder();
    }
    void TearDown() override {
        harness.reset();
        PlayerDataSaver::SetClock({});
        wd::WritableDataManagerProvider::ResetManager();
        std::filesystem::remove_all(folder);
    }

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

    std::filesystem::path folder;
    std::unique_ptr<HeadlessHarness> harness;
    std::unique_ptr<PlayerDataObject> playerData;
};

}  // namespace startuptest
