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
        "--colors N [--count K] [--seed S] [--level L] [--format text|json] [--solvable-only]";

    static int Run(std::span<const std::string> args, ToolIo& io);

    // Repeats single attempts until one is accepted; answers how many it took.
    static std::int32_t Generate(LevelEntry& level, std::int32_t colorCount);
    // Takes the bare --solvable-only switch out of the arguments (the other flags take values);
    // answers whether it was there.
    static bool TakeSolvableOnly(std::vector<std::string>& args);
    // The --colors value, checked against what generation can deal.
    static std::int32_t ColorCount(const ToolArgs& args);
};
