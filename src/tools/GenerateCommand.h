// `generate`: deals levels the way the game does and prints them as JSON lines or drawings.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "puzzle/LevelEntry.h"
#include "tools/ToolArgs.h"
#include "tools/ToolCommand.h"

class GenerateCommand {
public:
    static constexpr std::string_view Usage =
        "--colors N [--count K] [--seed S] [--level L] [--format text|json] "
        "[--solvable-only|--any-deal] | --daily YYYY-MM-DD [--format text|json]";
    static constexpr std::string_view Help =
        "  --colors N          colours in each level, 1 to 12 (required)\n"
        "  --count K           how many levels to deal (default 1)\n"
        "  --seed S            seed of the random stream, for repeatable deals\n"
        "  --level L           the levelId written into each level (default 0)\n"
        "  --format text|json  one JSON object a line (default) or a drawing of the tubes\n"
        "  --solvable-only     re-deal what the solver proves unsolvable\n"
        "  --any-deal          keep every first accepted deal\n"
        "                      (neither: as data/levels.json's dealSolvableOnly says)\n"
        "  --daily YYYY-MM-DD  the daily puzzle of that day (UTC), as the game deals it\n";

    static int Run(std::span<const std::string> args, ToolIo& io);
    static int RunDaily(const std::vector<std::string>& args, ToolIo& io);

    // The seed of the first level dealt: --seed's, else one from the system. Level i of a run
    // is the deal of the first seed + i, the deal the game makes of that seed.
    static std::uint64_t FirstSeed(const ToolArgs& args);
    // Takes the bare --solvable-only and --any-deal switches out of the arguments (the other
    // flags take values); answers whether deals are fair: on or off as a switch says, else as
    // data/levels.json's "dealSolvableOnly" says.
    static bool TakeSolvableOnly(std::vector<std::string>& args);
    // The --colors value, checked against what generation can deal.
    static std::int32_t ColorCount(const ToolArgs& args);
};
