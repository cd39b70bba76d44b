// The bot as the game's own command: two runs on one data folder carry the record's level on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "persistence/PersistentFileHelper.h"
#include "persistence/PlayerDataObject.h"
#include "persistence/WritableDataManagerProvider.h"
#include "scenario/ProgramRunSupport.h"

namespace {

namespace fs = std::filesystem;
namespace wd = Orin::Core::Architecture::WritableData;

using programrun::Binary;
using programrun::Outcome;
using programrun::RunProgram;

struct Played {
    int startLevel = -1;       // from the start-up line
    std::vector<int> levels;   // one per won level, in order
    std::vector<int> ratings;  // the furthest level reached at each rating popup answered
};

Played Parse(const std::string& out) {
    Played played;
    const std::regex startup(R"(^startup: level=(\d+) )");
    const std::regex won(
        R"(^level=(\d+) colours=\d+ pours=[1-9]\d* frames=\d+ seconds=\d+\.\d\d restarts=\d+$)");
    const std::regex rating(R"(^rating=not-now level=(\d+) maxLevelReached=(\d+)$)");
    std::istringstream lines(out);
    std::smatch m;
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_search(line, m, startup))
            played.startLevel = std::stoi(m[1]);
        else if (std::regex_match(line, m, won))
            played.levels.push_back(std::stoi(m[1]));
        else if (std::regex_match(line, m, rating))
            played.ratings.push_back(std::stoi(m[2]));
        else
            ADD_FAILURE() << "unexpected line: " << line;
    }
    return played;
}

class AutoplayProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(Binary)) << "build the watersort target first: " << Binary;
        root = fs::temp_directory_path() /
               ("ws-autoplay-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        dataDir = root / "data";
        fs::create_directories(dataDir);
    }
    void TearDown() override { fs::remove_all(root); }

    Outcome Start(std::vector<std::string> args) { return RunProgram(args, root / "stderr.txt"); }

    int RecordedLevel() {
        wd::PersistentFileHelper::SetDataFolder(dataDir);
        wd::WritableDataManagerProvider::ResetManager();
        PlayerDataObject holder;
        holder.ConfigureFromAssets();
        const int level = holder.Data().Level();
        wd::WritableDataManagerProvider::ResetManager();
        return level;
    }

    fs::path root;
    fs::path dataDir;
};

TEST_F(AutoplayProcessTest, EachRunWinsItsLevelsAndTheRecordKeepsTheLevelReached) {
    constexpr int Levels = 5;
    int expectedStart = 0;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run + 1));
        const Outcome outcome = Start(
            {"--headless", "--autoplay", std::to_string(Levels), "--data-dir", dataDir.string()});
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        const Played played = Parse(outcome.out);
        EXPECT_EQ(played.startLevel, expectedStart) << "the level the previous run reached";
        ASSERT_EQ(played.levels.size(), static_cast<std::size_t>(Levels)) << outcome.out;
        for (int i = 0; i < Levels; ++i)
            EXPECT_EQ(played.levels[static_cast<std::size_t>(i)], played.startLevel + i);
        EXPECT_EQ(RecordedLevel(), played.startLevel + Levels);
        expectedStart = played.startLevel + Levels;
    }
}

// With the default tuning the rating popup comes after the win that reaches level 10, then
// after every third win; the bot answers NOT NOW and plays on.
TEST_F(AutoplayProcessTest, TheBotAnswersTheRatingPopupAtTheTunedLevels) {
    const Outcome outcome =
        Start({"--headless", "--autoplay", "14", "--data-dir", dataDir.string()});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const Played played = Parse(outcome.out);
    EXPECT_EQ(played.levels.size(), 14u);
    EXPECT_EQ(played.ratings, (std::vector<int>{10, 13}));
    // Each answer comes right after the win it follows.
    const auto at = outcome.out.find("rating=not-now level=9 ");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(outcome.out.rfind("\nlevel=", at), outcome.out.find("\nlevel=9 "));
}

TEST_F(AutoplayProcessTest, ABadLevelCountIsAUsageError) {
    for (const char* count : {"0", "-3", "many"}) {
        SCOPED_TRACE(count);
        const Outcome outcome = Start({"--headless", "--autoplay", count});
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.err.rfind("watersort: --autoplay needs a whole number of levels", 0), 0u)
            << outcome.err;
        EXPECT_TRUE(outcome.out.empty()) << "nothing ran";
    }
}

TEST_F(AutoplayProcessTest, TooFewFramesForTheLevelsFail) {
    const Outcome outcome =
        Start({"--headless", "--autoplay", "3", "--frames", "200", "--data-dir", dataDir.string()});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find("autoplay did not finish"), std::string::npos) << outcome.err;
}

}  // namespace
