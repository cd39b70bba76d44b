// `stats`: deals many levels and reports attempts, solvability, solution length and timings.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tools/ToolCommand.h"

class StatsCommand {
public:
    static constexpr std::string_view Usage =
        "--colors N --count K [--seed S] [--solvable-only|--any-deal]";

    static int Run(std::span<const std::string> args, ToolIo& io);

    // The value below which `fraction` of the samples lie (nearest rank); 0 when empty.
    static double Percentile(std::vector<double> samples, double fraction);
};
