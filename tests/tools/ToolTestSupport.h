// Runs watersort-tool's commands in-process with captured standard streams.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "tools/GenerateCommand.h"
#include "tools/SolveCommand.h"
#include "tools/StatsCommand.h"
#include "tools/TextCommand.h"
#include "tools/ToolCommand.h"

struct ToolRun {
    int status = 0;
    std::string out;
    std::string err;
};

inline ToolRun RunTool(const std::vector<std::string>& args, const std::string& input = "") {
    static constexpr ToolCommand commands[] = {
        {"generate", GenerateCommand::Usage, "", GenerateCommand::Run},
        {"solve", SolveCommand::Usage, "", SolveCommand::Run},
        {"stats", StatsCommand::Usage, "", StatsCommand::Run},
        {"text", TextCommand::Usage, "", TextCommand::Run},
    };
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    ToolIo io{in, out, err};
    ToolRun run;
    run.status = ToolDispatcher::Run(commands, args, io);
    run.out = out.str();
    run.err = err.str();
    return run;
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
