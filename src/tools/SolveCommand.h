// `solve`: reads one level as JSON and prints whether it sorts, the pours and the states searched.
#pragma once

#include <span>
#include <string>

#include "puzzle/Solver.h"
#include "tools/ToolCommand.h"

class SolveCommand {
public:
    static constexpr std::string_view Usage = "[--file F]";

    static int Run(std::span<const std::string> args, ToolIo& io);
    static std::string ResultJson(const SolverResult& result);
};
