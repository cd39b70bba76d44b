// The bot as the game's own command: two runs on one data folder carry the record's level on;
// a tester's --level replays an earlier level.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "persistence/PersistentFileHelper.h"
#include "persistence/PlayerDataObject.h"
#include "persistence/WritableDataManagerProvider.h"
#include "support/ProgramFixture.h"
#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
namespace wd = Orin::Core::Architecture::WritableData;

using testsupport::Binary;
using testsupport::Outcome;
using testsupport::RunProgram;

struct Played {
    int startLevel = -1;       // from the start-up line
    std::vector<int> levels;   // one per won level, in order
    std::vector<long> coins;   // the balance after each won level's reward
    std::vector<int> ratings;  // the furthest level reached at each rating popup answered
    struct Draw {
        bool skin = true;
        int id = -1;
        long cost = 0;
        long coins = 0;
        std::size_t afterLevels = 0;  // won levels reported before it
    };
    std::vector<Draw> draws;  // bought in the shop, in order
};

Played Parse(const std::string& out) {
    Played played;
    const std::regex startup(R"(^startup: level=(\d+) )");
    const std::regex won(
        R"(^level=(\d+) colours=\d+ pours=([1-9]\d*) best=(\d+|-) frames=\d+ seconds=\d+\.\d\d restarts=\d+ coins=(\d+)$)");
    const std::regex rating(R"(^rating=not-now level=(\d+) maxLevelReached=(\d+)$)");
    const std::regex shop(R"(^shop=(skin|theme) id=(\d+) cost=(\d+) coins=(\d+)$)");
    std::istringstream lines(out);
    std::smatch m;
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_search(line, m, startup))
            played.startLevel = std::stoi(m[1]);
        else if (std::regex_match(line, m, won)) {
            played.levels.push_back(std::stoi(m[1]));
            // The bot plays the hint's shortest path: never a pour more than the deal's best
            // (a deal the solver could not decide within its budget has none).
            if (m[3] != "-") {
                EXPECT_EQ(m[2].str(), m[3].str()) << line;
            }
            played.coins.push_back(std::stol(m[4]));
        } else if (std::regex_match(line, m, rating))
            played.ratings.push_back(std::stoi(m[2]));
        else if (std::regex_match(line, m, shop))
            played.draws.push_back({m[1] == "skin", std::stoi(m[2]), std::stol(m[3]),
                                    std::stol(m[4]), played.levels.size()});
        else
            ADD_FAILURE() << "unexpected line: " << line;
    }
    return played;
}

class AutoplayProcessTest : public testsupport::ProgramFixture {
protected:
    int RecordedLevel() { return ReadRecord().Level(); }
};

TEST_F(AutoplayProcessTest, EachRunWinsItsLevelsAndTheRecordKeepsTheLevelReached) {
    constexpr int Levels = 5;
    int expectedStart = 0;
    long spent = 0;  // in the shop, over both runs
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run + 1));
        const Outcome outcome = Start(
            {"--headless", "--autoplay", std::to_string(Levels), "--data-dir", dataDir.string()});
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        const Played played = Parse(outcome.out);
        EXPECT_EQ(played.startLevel, expectedStart) << "the level the previous run reached";
        ASSERT_EQ(played.levels.size(), static_cast<std::size_t>(Levels)) << outcome.out;
        std::size_t draw = 0;
        for (int i = 0; i < Levels; ++i) {
            const auto at = static_cast<std::size_t>(i);
            for (; draw < played.draws.size() && played.draws[draw].afterLevels <= at; ++draw)
                spent += played.draws[draw].cost;
            EXPECT_EQ(played.levels[at], played.startLevel + i);
            // The win screen's plain path: 100 coins a level, kept across runs, less the shop's.
            EXPECT_EQ(played.coins[at], 100L * (played.startLevel + i + 1) - spent);
        }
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
    // The popup comes before the win screen, so each answer sits between the previous level's
    // line and its own (which waits for the reward of the win screen).
    const auto at = outcome.out.find("rating=not-now level=9 ");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(outcome.out.rfind("\nlevel=", at), outcome.out.find("\nlevel=8 "));
    EXPECT_LT(at, outcome.out.find("\nlevel=9 "));
}

// Thirty levels from a fresh record earn enough for a skin (500), then a theme (1000), bought
// through the menu and the shop's taps; the last of each is selected and the balance is what
// was earned less what was spent.
TEST_F(AutoplayProcessTest, TheBotSpendsItsCoinsInTheShopOnASkinAndAThemeInTurn) {
    constexpr int Levels = 30;
    const Outcome outcome =
        Start({"--headless", "--autoplay", std::to_string(Levels), "--data-dir", dataDir.string()});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const Played played = Parse(outcome.out);
    ASSERT_EQ(played.levels.size(), static_cast<std::size_t>(Levels));
    ASSERT_GE(played.draws.size(), 2u) << outcome.out;
    EXPECT_TRUE(played.draws[0].skin);
    EXPECT_FALSE(played.draws[1].skin);
    long spent = 0;
    int lastSkin = -1, lastTheme = -1;
    for (std::size_t i = 0; i < played.draws.size(); ++i) {
        const Played::Draw& d = played.draws[i];
        if (i > 0) {
            EXPECT_NE(d.skin, played.draws[i - 1].skin) << "in turn";
        }
        EXPECT_EQ(d.cost, d.skin ? 500 : 1000);
        spent += d.cost;
        ASSERT_GT(d.afterLevels, 0u);
        EXPECT_EQ(d.coins, played.coins[d.afterLevels - 1] - d.cost) << "the draw " << i;
        (d.skin ? lastSkin : lastTheme) = d.id;
    }
    const PlayerData record = ReadRecord();
    EXPECT_EQ(record.Coins(), 100.0 * Levels - static_cast<double>(spent));
    EXPECT_EQ(record.CurrentTubeSkinId(), lastSkin);
    EXPECT_EQ(record.CurrentThemeId(), lastTheme);
    for (const Played::Draw& d : played.draws)
        EXPECT_TRUE(d.skin ? record.IsTubeSkinUnlocked(d.id) : record.IsThemeUnlocked(d.id));
    // A headless run reports the fifth and tenth levels passed as a windowed one does (the
    // level number comes without a play screen).
    std::ifstream events(dataDir / "analytics.jsonl");
    const std::string sent((std::istreambuf_iterator<char>(events)), {});
    for (const char* name : {"\"level_complete_5x\"", "\"level_complete_10x\""})
        EXPECT_NE(sent.find(name), std::string::npos) << name;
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

// The testers' level setter from the command line: back to an earlier level for one game, then
// on from the furthest level again; a level not yet reached is refused with a note.
TEST_F(AutoplayProcessTest, ATestersLevelReplaysAnEarlierLevelOnly) {
    const std::string data = dataDir.string();
    ASSERT_EQ(Start({"--headless", "--autoplay", "3", "--data-dir", data}).status, 0);
    ASSERT_EQ(RecordedLevel(), 3);

    const Outcome replay =
        Start({"--headless", "--autoplay", "1", "--level", "1", "--data-dir", data});
    ASSERT_EQ(replay.status, 0) << replay.err;
    const Played played = Parse(replay.out);
    EXPECT_EQ(played.startLevel, 1);
    EXPECT_EQ(played.levels, std::vector<int>{1});
    EXPECT_EQ(RecordedLevel(), 3) << "a replayed level leads back to the furthest one";

    const Outcome ahead =
        Start({"--headless", "--frames", "150", "--level", "7", "--data-dir", data});
    EXPECT_EQ(ahead.status, 0) << ahead.err;
    EXPECT_EQ(Parse(ahead.out).startLevel, 3);
    EXPECT_NE(ahead.err.find("--level 7 is not below the furthest level reached (3)"),
              std::string::npos)
        << ahead.err;
}

}  // namespace
