#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tools/ToolArgs.h"
#include "tools/ToolTestSupport.h"

namespace {

struct BadInvocation {
    const char* name;
    std::vector<std::string> args;
    std::string input;
};

// Keeps CTest's listing readable: the case name instead of the object's bytes.
void PrintTo(const BadInvocation& invocation, std::ostream* os) { *os << invocation.name; }

const BadInvocation BadInvocations[] = {
    {"NoCommand", {}, ""},
    {"UnknownCommand", {"shuffle"}, ""},
    {"MissingColors", {"generate"}, ""},
    {"MissingValue", {"generate", "--colors"}, ""},
    {"FlagInPlaceOfValue", {"generate", "--colors", "--count", "2"}, ""},
    {"ColorsBelowRange", {"generate", "--colors", "0"}, ""},
    {"ColorsAboveRange", {"generate", "--colors", "13"}, ""},
    {"NonNumericColors", {"generate", "--colors", "three"}, ""},
    {"TrailingGarbage", {"generate", "--colors", "3x"}, ""},
    {"NonNumericSeed", {"generate", "--colors", "3", "--seed", "-1"}, ""},
    {"ZeroCount", {"generate", "--colors", "3", "--count", "0"}, ""},
    {"UnknownFlag", {"generate", "--colors", "3", "--size", "2"}, ""},
    {"StrayArgument", {"generate", "--colors", "3", "extra"}, ""},
    {"RepeatedFlag", {"generate", "--colors", "3", "--colors", "4"}, ""},
    {"UnknownFormat", {"generate", "--colors", "3", "--format", "xml"}, ""},
    {"StatsWithoutCount", {"stats", "--colors", "3"}, ""},
    {"StatsColorsAboveRange", {"stats", "--colors", "13", "--count", "1"}, ""},
    {"SolveMissingFile", {"solve", "--file", "/nonexistent/level.json"}, ""},
    {"SolveMalformedJson", {"solve"}, R"({"tubes": [)"},
    {"SolveNotAnObject", {"solve"}, "[1, 2]"},
    {"SolveWithoutTubes", {"solve"}, R"({"levelId": 1})"},
    {"SolveColorAboveEleven", {"solve"}, R"({"tubes": [{"layers": [[12, 4]]}]})"},
    {"SolveNegativeColor", {"solve"}, R"({"tubes": [{"layers": [[-1, 2]]}]})"},
    {"SolveFractionalHeight", {"solve"}, R"({"tubes": [{"layers": [[0, 1.5]]}]})"},
    {"SolveZeroHeight", {"solve"}, R"({"tubes": [{"layers": [[0, 0]]}]})"},
    {"SolveOverfullTube", {"solve"}, R"({"tubes": [{"layers": [[0, 3], [1, 2]]}]})"},
    {"SolveAdjacentSameColour", {"solve"}, R"({"tubes": [{"layers": [[0, 1], [0, 1]]}]})"},
    {"SolveLayerNotAPair", {"solve"}, R"({"tubes": [{"layers": [[0, 1, 2]]}]})"},
    {"SolveAdditionalIndexOutside",
     {"solve"},
     R"({"tubes": [{"layers": []}], "additionalTubeIndexes": [1]})"},
    {"SolveTooManyTubes",
     {"solve"},
     R"({"tubes": [)" +
         [] {
             std::string tubes;
             for (int i = 0; i < 17; ++i) tubes += std::string(i ? "," : "") + R"({"layers": []})";
             return tubes;
         }() +
         "]}"},
};

class ToolBadArgumentsTest : public ::testing::TestWithParam<BadInvocation> {};

TEST_P(ToolBadArgumentsTest, PrintsOneErrorLineAndExitsWithTwo) {
    const ToolRun run = RunTool(GetParam().args, GetParam().input);
    EXPECT_EQ(run.status, ToolDispatcher::UsageStatus);
    EXPECT_TRUE(run.out.empty()) << run.out;
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.err.back(), '\n');
}

INSTANTIATE_TEST_SUITE_P(Invocations, ToolBadArgumentsTest, ::testing::ValuesIn(BadInvocations),
                         [](const ::testing::TestParamInfo<BadInvocation>& entry) {
                             return std::string(entry.param.name);
                         });

TEST(ToolArgumentsTest, HelpPrintsUsageOfEveryCommandAndSucceeds) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"generate", "--help"}, {"stats", "-h"}}) {
        const ToolRun run = RunTool(args);
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.err.empty());
        for (const char* command : {"generate", "solve", "stats"}) {
            EXPECT_NE(run.out.find(command), std::string::npos) << command;
        }
    }
}

TEST(ToolArgumentsTest, ReadsValuesAndFallsBackWhenAbsent) {
    const std::vector<std::string> args = {"--colors", "12",     "--level",
                                           "-3",       "--seed", "18446744073709551615"};
    const ToolArgs parsed(args, {"--colors", "--level", "--seed", "--count"});
    EXPECT_EQ(parsed.Integer("--colors", 1, 12), 12);
    EXPECT_EQ(parsed.Integer("--level", -10, 10), -3);
    EXPECT_EQ(parsed.Integer("--count", 1, 10, 1), 1);
    EXPECT_EQ(parsed.Unsigned("--seed"), 18446744073709551615u);
    EXPECT_FALSE(parsed.Has("--count"));
    EXPECT_THROW(parsed.Integer("--count", 1, 10), ToolUsageError);
}

}  // namespace
