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
void PrintTo(const BadInvocation& invocation, std::ostream* os) {
    *os << invocation.name;
}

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
    {"SolveUnknownFlag", {"solve", "--level", "x.json"}, ""},
    {"SolveFileWithoutValue", {"solve", "--file"}, ""},
    {"HelpForNoSuchCommand", {"help", "shuffle"}, ""},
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

TEST(ToolArgumentsTest, HelpPrintsEveryCommandWithItsOptionsAndSucceeds) {
    const ToolRun all = RunTool({"--help"});
    EXPECT_EQ(all.status, 0);
    EXPECT_TRUE(all.err.empty());
    for (const char* shown : {"generate", "solve", "stats", "text", "--format", "--file", "--key",
                              "--version", "Exit status"})
        EXPECT_NE(all.out.find(shown), std::string::npos) << shown;
}

// A command's own help: its usage and options, not the other commands'.
TEST(ToolArgumentsTest, EachCommandHasItsOwnHelp) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"generate", "--help"},
                                                 {"help", "generate"},
                                                 {"generate", "--colors", "3", "-h"}}) {
        const ToolRun run = RunTool(args);
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.err.empty());
        EXPECT_EQ(run.out.rfind("Usage: watersort-tool generate --colors N", 0), 0u) << run.out;
        EXPECT_NE(run.out.find("--solvable-only"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("--file"), std::string::npos) << "solve's option: " << run.out;
    }
    const ToolRun solve = RunTool({"solve", "--help"});
    EXPECT_NE(solve.out.find("--file F"), std::string::npos) << solve.out;
}

TEST(ToolArgumentsTest, VersionIsTheProjectsOne) {
    const ToolRun run = RunTool({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string("watersort-tool ") + WS_VERSION + "\n");
}

// "--flag=value" is "--flag value", in every command.
TEST(ToolArgumentsTest, AValueMayBeJoinedToItsFlag) {
    const ToolRun joined = RunTool({"generate", "--colors=3", "--seed=7", "--count=2"});
    ASSERT_EQ(joined.status, 0) << joined.err;
    EXPECT_EQ(joined.out,
              RunTool({"generate", "--colors", "3", "--seed", "7", "--count", "2"}).out);
    EXPECT_EQ(RunTool({"generate", "--colors=13"}).status, ToolDispatcher::UsageStatus);
    EXPECT_EQ(RunTool({"generate", "--colors="}).status, ToolDispatcher::UsageStatus);
    const ToolRun text = RunTool({"text", "encrypt", "hello", "--key=0123456789abcdef"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out, RunTool({"text", "encrypt", "hello", "--key", "0123456789abcdef"}).out);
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
