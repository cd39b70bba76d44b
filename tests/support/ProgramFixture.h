// A fixture for tests that run the game's program: a fresh data folder per test, the program's
// outcome, and the record it left behind.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "persistence/PersistentFileHelper.h"
#include "persistence/PlayerDataObject.h"
#include "persistence/WritableDataManagerProvider.h"
#include "support/ProgramRun.h"

namespace testsupport {

class ProgramFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(Binary))
            << "build the watersort target first: " << Binary;
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::temp_directory_path() /
               ("ws-process-" + std::to_string(getpid()) + "-" + test->test_suite_name() + "-" +
                test->name());
        std::filesystem::remove_all(root);
        dataDir = root / "data";
        std::filesystem::create_directories(dataDir);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    Outcome Start(std::vector<std::string> args, const std::vector<std::string>& environment = {}) {
        return RunProgram(args, root / "stderr.txt", environment);
    }

    // The record in the data folder, as the next run would read it.
    PlayerData ReadRecord() {
        namespace wd = Orin::Core::Architecture::WritableData;
        wd::PersistentFileHelper::SetDataFolder(dataDir);
        wd::WritableDataManagerProvider::ResetManager();
        PlayerDataObject holder;
        holder.ConfigureFromAssets();
        PlayerData data = holder.Data();
        wd::WritableDataManagerProvider::ResetManager();
        return data;
    }

    std::filesystem::path root;
    std::filesystem::path dataDir;
};

}  // namespace testsupport
