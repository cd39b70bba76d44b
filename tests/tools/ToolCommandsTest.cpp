#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ios>
#include <map>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "puzzle/LevelEntry.h"
#include "puzzle/PouringRule.h"
#include "puzzle/Random.h"
#include "puzzle/TubeModel.h"
#include "support/TempFolder.h"
#include "tools/LevelJson.h"
#include "tools/LevelText.h"
#include "tools/StatsCommand.h"
#include "tools/ToolInput.h"
#include "tools/ToolTestSupport.h"

namespace {

using nlohmann::json;

std::vector<json> JsonLines(const std::string& text) {
    std::vector<json> documents;
    for (const std::string& line : Lines(text)) documents.push_back(json::parse(line));
    return documents;
}

TEST(LevelJsonTest, WrittenLevelReadsBackUnchanged) {
    for (const std::int32_t colorCount : {1, 2, 5, 12}) {
        LevelEntry level(40 + colorCount, colorCount);
        const std::string text = LevelJson::Write(level, colorCount, 3).dump();
        const LevelEntry read = LevelJson::Parse(text);
        EXPECT_EQ(LevelJson::Write(read, colorCount, 3).dump(), text);
        ASSERT_EQ(read.tubes.size(), level.tubes.size());
        for (std::size_t t = 0; t < level.tubes.size(); ++t) {
            EXPECT_EQ(read.tubes[t].MaxInitialHeight(), level.tubes[t].MaxInitialHeight());
            ASSERT_EQ(read.tubes[t].waterData->size(), level.tubes[t].waterData->size());
            for (std::size_t l = 0; l < level.tubes[t].waterData->size(); ++l) {
                EXPECT_EQ((*read.tubes[t].waterData)[l].colorId,
                          (*level.tubes[t].waterData)[l].colorId);
                EXPECT_EQ((*read.tubes[t].waterData)[l].height,
                          (*level.tubes[t].waterData)[l].height);
            }
        }
        EXPECT_EQ(read.additionalTubeIndexes, level.additionalTubeIndexes);
        EXPECT_EQ(read.levelId, level.levelId);
    }
}

TEST(LevelJsonTest, OptionalFieldsTakeTheRecordDefaults) {
    const LevelEntry level =
        LevelJson::Parse(R"({"tubes": [{"layers": [[2, 1], [5, 3]]}, {"layers": []}]})");
    EXPECT_EQ(level.levelId, 0);
    EXPECT_TRUE(level.additionalTubeIndexes.empty());
    EXPECT_EQ(level.tubes[0].MaxInitialHeight(), TubeData().MaxInitialHeight());
    EXPECT_EQ(level.tubes[0].CurrentWaterHeight(), 4);
    EXPECT_EQ(level.tubes[0].TopColorId(), 5);
    EXPECT_EQ(level.tubes[1].TopColorId(), -1);
}

TEST(GenerateCommandTest, PrintsTheRequestedLevelsAsValidJsonLines) {
    for (const int colors : {1, 2, 3, 7, 12}) {
        const ToolRun run = RunTool({"generate", "--colors", std::to_string(colors), "--count", "4",
                                     "--seed", "9", "--level", "6"});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<json> levels = JsonLines(run.out);
        ASSERT_EQ(levels.size(), 4u);
        for (const json& level : levels) {
            EXPECT_EQ(level["levelId"], 6);
            EXPECT_EQ(level["colorCount"], colors);
            EXPECT_GE(level["attempts"].get<int>(), 1);
            EXPECT_EQ(level["tubes"].size(),
                      static_cast<std::size_t>(colors + (colors < 3 ? 1 : 2)));
            EXPECT_EQ(level["additionalTubeIndexes"].size(), colors < 3 ? 1u : 2u);
            std::map<int, int> units;
            for (const json& tube : level["tubes"]) {
                for (const json& layer : tube["layers"])
                    units[layer[0].get<int>()] += layer[1].get<int>();
            }
            EXPECT_EQ(units.size(), static_cast<std::size_t>(colors));
            for (const auto& [color, count] : units) EXPECT_EQ(count, 4) << "colour " << color;
            EXPECT_NO_THROW(LevelJson::Read(level));
        }
    }
}

// The daily deal of a day is pinned: every player, the game and the tool get exactly these (a
// Sunday's 11 colours, a Monday's 5, a Saturday's 10), each with a proven shortest solution.
TEST(GenerateCommandTest, TheDailyDealOfADayIsPinned) {
    const std::pair<const char*, const char*> golden[] = {
        {"2027-01-03",
         R"({"levelId":0,"colorCount":11,"tubes":[{"maxInitialHeight":2147483647,"layers":[[1,3],[0,1]]},{"maxInitialHeight":0,"layers":[]},{"maxInitialHeight":2147483647,"layers":[[3,2],[10,2]]},{"maxInitialHeight":2147483647,"layers":[[8,1],[0,1],[9,1],[8,1]]},{"maxInitialHeight":2147483647,"layers":[[9,1],[5,1],[7,1],[2,1]]},{"maxInitialHeight":2147483647,"layers":[[5,1],[9,1],[7,1],[0,1]]},{"maxInitialHeight":2147483647,"layers":[[6,1],[9,1],[2,1],[4,1]]},{"maxInitialHeight":2147483647,"layers":[[4,1],[2,1],[7,1],[5,1]]},{"maxInitialHeight":2147483647,"layers":[[2,1],[4,1],[10,1],[6,1]]},{"maxInitialHeight":2147483647,"layers":[[1,1],[8,1],[3,1],[4,1]]},{"maxInitialHeight":0,"layers":[]},{"maxInitialHeight":2147483647,"layers":[[6,1],[7,1],[5,1],[0,1]]},{"maxInitialHeight":2147483647,"layers":[[10,1],[8,1],[3,1],[6,1]]}],"additionalTubeIndexes":[1,10],"attempts":1,"date":"2027-01-03","redeals":0,"best":33})"},
        {"2027-01-04",
         R"({"levelId":0,"colorCount":5,"tubes":[{"maxInitialHeight":2147483647,"layers":[[6,3],[5,1]]},{"maxInitialHeight":0,"layers":[]},{"maxInitialHeight":2147483647,"layers":[[4,1],[10,1],[5,1],[10,1]]},{"maxInitialHeight":0,"layers":[]},{"maxInitialHeight":2147483647,"layers":[[4,1],[10,1],[8,1],[4,1]]},{"maxInitialHeight":2147483647,"layers":[[5,1],[4,1],[8,1],[10,1]]},{"maxInitialHeight":2147483647,"layers":[[6,1],[8,1],[5,1],[8,1]]}],"additionalTubeIndexes":[1,3],"attempts":1,"date":"2027-01-04","redeals":0,"best":15})"},
        {"2027-03-13",
         R"({"levelId":0,"colorCount":10,"tubes":[{"maxInitialHeight":2147483647,"layers":[[5,3],[8,1]]},{"maxInitialHeight":0,"layers":[]},{"maxInitialHeight":2147483647,"layers":[[9,3],[6,1]]},{"maxInitialHeight":2147483647,"layers":[[10,3],[1,1]]},{"maxInitialHeight":2147483647,"layers":[[7,2],[5,1],[8,1]]},{"maxInitialHeight":2147483647,"layers":[[6,1],[11,1],[3,1],[11,1]]},{"maxInitialHeight":2147483647,"layers":[[1,1],[9,1],[3,1],[7,1]]},{"maxInitialHeight":2147483647,"layers":[[3,1],[7,1],[0,1],[3,1]]},{"maxInitialHeight":2147483647,"layers":[[0,1],[1,1],[6,1],[8,1]]},{"maxInitialHeight":0,"layers":[]},{"maxInitialHeight":2147483647,"layers":[[10,1],[11,1],[0,1],[1,1]]},{"maxInitialHeight":2147483647,"layers":[[6,1],[11,1],[0,1],[8,1]]}],"additionalTubeIndexes":[1,9],"attempts":1,"date":"2027-03-13","redeals":0,"best":25})"},
    };
    for (const auto& [date, expected] : golden) {
        SCOPED_TRACE(date);
        const ToolRun run = RunTool({"generate", "--daily", date});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, std::string(expected) + "\n");
        const json level = json::parse(run.out);
        const ToolRun solved = RunTool({"solve"}, run.out);
        ASSERT_EQ(solved.status, 0) << solved.err;
        const json answer = json::parse(solved.out);
        EXPECT_EQ(answer["solvable"], true);
        EXPECT_EQ(answer["moves"].size(), level["best"].get<std::size_t>());
    }
    for (const char* bad : {"2027-02-29", "03-01-2027", "tomorrow", ""}) {
        const ToolRun run = RunTool({"generate", "--daily", bad});
        EXPECT_EQ(run.status, 2) << bad;
        EXPECT_NE(run.err.find("YYYY-MM-DD"), std::string::npos) << run.err;
    }
}

TEST(GenerateCommandTest, SameSeedGivesSameLevelsAndAnotherSeedOthers) {
    const std::vector<std::string> args = {"generate", "--colors", "12", "--count",
                                           "3",        "--seed",   "21"};
    const ToolRun first = RunTool(args);
    EXPECT_EQ(RunTool(args).out, first.out);
    EXPECT_NE(RunTool({"generate", "--colors", "12", "--count", "3", "--seed", "22"}).out,
              first.out);
}

TEST(GenerateCommandTest, TextFormatDrawsEveryUnitAndALegend) {
    const LevelEntry level(2, 6);
    const std::string text = LevelText::Draw(level, 6, 1);
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 1u + TubeData::GlassHeight + 2u);  // title, rows, indexes, legend
    // Row r (top first) of tube t shows the unit at height 4 - r, bottom first in the record.
    for (std::size_t t = 0; t < level.tubes.size(); ++t) {
        std::string column;
        for (const WaterData& water : *level.tubes[t].waterData) {
            column +=
                std::string(static_cast<std::size_t>(water.height), char('A' + water.colorId));
        }
        column.resize(TubeData::GlassHeight, ' ');
        for (int row = 0; row < TubeData::GlassHeight; ++row) {
            EXPECT_EQ(lines[1 + static_cast<std::size_t>(row)][2 + 4 * t],
                      column[static_cast<std::size_t>(3 - row)])
                << "tube " << t << " row " << row;
        }
    }
    for (const TubeData& tube : level.tubes) {
        for (const WaterData& water : *tube.waterData) {
            const std::string entry =
                std::string(1, char('A' + water.colorId)) + "=" + std::to_string(water.colorId);
            EXPECT_NE(lines.back().find(entry), std::string::npos) << entry;
        }
    }
}

TEST(SolveCommandTest, SolutionOfAGeneratedLevelSortsItUnderThePouringRule) {
    const ToolRun generated = RunTool({"generate", "--colors", "8", "--seed", "4"});
    const ToolRun solved = RunTool({"solve"}, generated.out);
    ASSERT_EQ(solved.status, 0) << solved.err;
    const json result = json::parse(solved.out);
    ASSERT_TRUE(result["solvable"].is_boolean());
    ASSERT_TRUE(result["solvable"].get<bool>()) << "pick a seed that deals a solvable level";
    EXPECT_GE(result["states"].get<int>(), 1);

    const LevelEntry level = LevelJson::Parse(generated.out);
    std::vector<TubeModel> tubes(level.tubes.size());
    for (std::size_t i = 0; i < tubes.size(); ++i) tubes[i].SetInitialData(level.tubes[i]);
    for (const json& move : result["moves"]) {
        const auto from = move[0].get<std::size_t>();
        const auto to = move[1].get<std::size_t>();
        ASSERT_LT(from, tubes.size());
        ASSERT_LT(to, tubes.size());
        ASSERT_TRUE(PouringRule::PourAtRest(tubes[from], tubes[to]).accepted);
    }
    for (const TubeModel& tube : tubes) EXPECT_TRUE(tube.ColorCount() == 0 || tube.IsComplete());
}

TEST(SolveCommandTest, DeadlockAnswersFalseWithNoMoves) {
    const ToolRun run =
        RunTool({"solve"}, R"({"tubes": [{"layers": [[0, 1], [1, 1], [0, 1], [1, 1]]},
                                 {"layers": [[1, 1], [0, 1], [1, 1], [0, 1]]}]})");
    ASSERT_EQ(run.status, 0) << run.err;
    const json result = json::parse(run.out);
    EXPECT_EQ(result["solvable"], false);
    EXPECT_TRUE(result["moves"].empty());
}

TEST(SolveCommandTest, UnknownIsWrittenAsNull) {
    const json result = json::parse(SolveCommand::ResultJson({Solvability::Unknown, {}, 7}));
    EXPECT_TRUE(result["solvable"].is_null());
    EXPECT_EQ(result["states"], 7);
}

// Inputs that are not a usable level end in one line naming the input and status 1, after
// reading a bounded amount.
TEST(SolveCommandTest, InputsThatAreNoLevelFileAreOneLineAndStatusOne) {
    testsupport::TempFolder folder;
    const std::filesystem::path large = folder.path / "large.json";
    std::ofstream(large) << std::string(ToolInput::MaxLevelBytes + 1, ' ');
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string input;
        std::string says;
    };
    const Case cases[] = {
        {"a folder", {"solve", "--file", folder.path.string()}, "", "folder"},
        {"an endless device", {"solve", "--file", "/dev/zero"}, "", "larger than"},
        {"a file over the cap", {"solve", "--file", large.string()}, "", "larger than"},
        {"standard input over the cap",
         {"solve"},
         std::string(ToolInput::MaxLevelBytes + 1, ' '),
         "larger than"},
        {"a missing file",
         {"solve", "--file", "/nonexistent/level.json"},
         "",
         "/nonexistent/level.json: cannot be opened"},
        {"empty input", {"solve"}, " \n", "standard input: empty"},
        {"malformed JSON",
         {"solve"},
         "{\"tubes\": [\n  {\"layers\": [[0, 4]]},\n  {\"layers\": [}]}",
         "standard input: malformed JSON at line 3, column 15"},
        {"a number out of range",
         {"solve"},
         R"({"tubes": [], "levelId": 1e999})",
         "malformed JSON"},
        {"no tubes", {"solve"}, R"({"tubes": []})", "holds no liquid"},
        {"only empty tubes",
         {"solve"},
         R"({"tubes": [{"layers": []}, {"layers": []}]})",
         "holds no liquid"},
        {"not an object", {"solve"}, "[1, 2]", "a level must be a JSON object"},
        {"no tubes list", {"solve"}, R"({"levelId": 1})", "has no \"tubes\""},
        {"colour above 11", {"solve"}, R"({"tubes": [{"layers": [[12, 4]]}]})", "colorId"},
        {"negative colour", {"solve"}, R"({"tubes": [{"layers": [[-1, 2]]}]})", "colorId"},
        {"fractional height", {"solve"}, R"({"tubes": [{"layers": [[0, 1.5]]}]})", "height"},
        {"zero height", {"solve"}, R"({"tubes": [{"layers": [[0, 0]]}]})", "height"},
        {"overfull tube", {"solve"}, R"({"tubes": [{"layers": [[0, 3], [1, 2]]}]})", "above 4"},
        {"same colour twice",
         {"solve"},
         R"({"tubes": [{"layers": [[0, 1], [0, 1]]}]})",
         "colour of the layer below"},
        {"a layer not a pair",
         {"solve"},
         R"({"tubes": [{"layers": [[0, 1, 2]]}]})",
         "[colorId, height]"},
        {"an extra tube outside",
         {"solve"},
         R"({"tubes": [{"layers": [[0, 4]]}], "additionalTubeIndexes": [1]})",
         "additional tube index"},
        {"too many tubes",
         {"solve"},
         R"({"tubes": [)" +
             [] {
                 std::string tubes;
                 for (int i = 0; i < 17; ++i)
                     tubes += std::string(i ? "," : "") + R"({"layers": []})";
                 return tubes;
             }() +
             "]}",
         "at most"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = RunTool(c.args, c.input);
        EXPECT_EQ(run.status, ToolDispatcher::ErrorStatus);
        EXPECT_TRUE(run.out.empty());
        EXPECT_EQ(run.err.rfind("watersort-tool solve: ", 0), 0u) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
}

// Whatever a command lets through is caught where the command was found: one line, status 1.
TEST(ToolDispatcherTest, AnyErrorACommandThrowsIsOneLineAndStatusOne) {
    struct Case {
        const char* name;
        int (*run)(std::span<const std::string>, ToolIo&);
        std::string says;
    };
    const Case cases[] = {
        {"an I/O failure",
         [](std::span<const std::string>, ToolIo&) -> int {
             throw std::ios_base::failure("basic_filebuf::underflow error reading the file");
         },
         "underflow"},
        {"a text over two lines",
         [](std::span<const std::string>, ToolIo&) -> int {
             throw std::runtime_error("first\nsecond");
         },
         "first second"},
        {"no memory", [](std::span<const std::string>, ToolIo&) -> int { throw std::bad_alloc(); },
         "bad_alloc"},
        {"not an exception", [](std::span<const std::string>, ToolIo&) -> int { throw 42; },
         "unexpected error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolCommand commands[] = {{"crash", "", "", c.run}};
        std::istringstream in;
        std::ostringstream out, err;
        ToolIo io{in, out, err};
        EXPECT_EQ(ToolDispatcher::Run(commands, std::vector<std::string>{"crash"}, io),
                  ToolDispatcher::ErrorStatus);
        const std::string said = err.str();
        EXPECT_EQ(said.rfind("watersort-tool crash: ", 0), 0u) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
    }
}

TEST(StatsCommandTest, ReportAccountsForEveryLevel) {
    const ToolRun run = RunTool({"stats", "--colors", "4", "--count", "30", "--seed", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    const json report = json::parse(run.out);
    EXPECT_EQ(report["levels"], 30);
    const double solvable = report["solvableFraction"].get<double>() * 30;
    EXPECT_DOUBLE_EQ(solvable + static_cast<double>(report["unsolvableLevels"].size() +
                                                    report["unknownLevels"].size()),
                     30);
    EXPECT_GE(report["attemptsMean"].get<double>(), 1.0);
    EXPECT_GE(report["attemptsP99"].get<double>(), 1.0);
    EXPECT_GT(report["meanSolutionLength"].get<double>(), 0.0);
}

// Seed 162's first 12-colour deal cannot be sorted: the game's setting (fair deals, shipped on)
// deals it again, --any-deal keeps it, and the report says which it did.
TEST(StatsCommandTest, FollowsTheFairDealSettingUnlessASwitchSaysOtherwise) {
    struct Case {
        std::vector<std::string> switches;
        bool solvableOnly;
        int redeals;
        std::size_t unsolvable;
    };
    const Case cases[] = {
        {{}, true, 1, 0},
        {{"--solvable-only"}, true, 1, 0},
        {{"--any-deal"}, false, 0, 1},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"stats", "--colors", "12", "--count",
                                         "1",     "--seed",   "162"};
        args.insert(args.end(), c.switches.begin(), c.switches.end());
        SCOPED_TRACE(c.switches.empty() ? "the setting" : c.switches.front());
        const ToolRun run = RunTool(args);
        ASSERT_EQ(run.status, 0) << run.err;
        const json report = json::parse(run.out);
        EXPECT_EQ(report["solvableOnly"], c.solvableOnly);
        EXPECT_EQ(report["redeals"], c.redeals);
        EXPECT_EQ(report["unsolvableLevels"].size(), c.unsolvable);
    }
    EXPECT_EQ(
        RunTool({"stats", "--colors", "3", "--count", "1", "--solvable-only", "--any-deal"}).status,
        2);
}

TEST(StatsCommandTest, PercentileTakesTheNearestRank) {
    std::vector<double> hundred;
    for (int i = 1; i <= 100; ++i) hundred.push_back(101 - i);  // unsorted on purpose
    struct Case {
        std::vector<double> samples;
        double fraction;
        double expected;
    };
    const Case cases[] = {
        {hundred, 0.99, 99}, {hundred, 1.0, 100},    {hundred, 0.5, 50},
        {{7}, 0.99, 7},      {{4, 1, 3, 2}, 0.5, 2}, {{}, 0.99, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StatsCommand::Percentile(c.samples, c.fraction), c.expected)
            << c.samples.size() << " samples at " << c.fraction;
    }
}

}  // namespace
