// `solve`: reads one level as JSON and prints whether it sorts, the pours and the states searched.
#pragma once

#include <span>
#include <string>

#include "puzzle/Solver.h"
#include "tools/ToolCommand.h"

class SolveCommand {
public:
    static constexpr std::string_view Usage = "[--file F]";
    static constexpr std::string_view Help =
        "  --file F            read the level from F (default: standard input); prints\n"
        "                      {\"solvable\": true|false|null, \"moves\": [[from, to], ...],\n"
        "                      \"states\": n}, null when the solver's budget ran out\n";

    static int Run(std::span<const std::string> args, ToolIo& io);
    static std::string ResultJson(const SolverResult& result);
};
