// `stats`: deals many levels and reports attempts, solvability, solution length and timings.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tools/ToolCommand.h"

class StatsCommand {
public:
    static constexpr std::string_view Help =
        "  --colors N          colours in each level, 1 to 12 (required)\n"
        "  --count K           how many levels to deal and solve (required)\n"
        "  --seed S            seed of the random stream\n"
        "  --solvable-only, --any-deal   the deals, as for generate\n";
    static constexpr std::string_view Usage =
        "--colors N --count K [--seed S] [--solvable-only|--any-deal] | --difficulty [--count K] "
        "[--seed S] | --plot FILE.svg [--count K-per-level] [--seed S]";

    static int Run(std::span<const std::string> args, ToolIo& io);

    // The value below which `fraction` of the samples lie (nearest rank); 0 when empty.
    static double Percentile(std::vector<double> samples, double fraction);
};
