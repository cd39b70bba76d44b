// Solves a level read from a file or standard input and prints the result as one JSON line.
#include "tools/SolveCommand.h"

#include <filesystem>
#include <ostream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "tools/LevelJson.h"
#include "tools/ToolArgs.h"
#include "tools/ToolInput.h"

std::string SolveCommand::ResultJson(const SolverResult& result) {
    nlohmann::ordered_json json;
    switch (result.solvability) {
        case Solvability::Solvable:
            json["solvable"] = true;
            break;
        case Solvability::Unsolvable:
            json["solvable"] = false;
            break;
        case Solvability::Unknown:
            json["solvable"] = nullptr;
            break;
    }
    json["moves"] = nlohmann::ordered_json::array();
    for (const SolverMove& move : result.moves) json["moves"].push_back({move.from, move.to});
    json["states"] = result.states;
    return json.dump();
}

int SolveCommand::Run(std::span<const std::string> argv, ToolIo& io) {
    const ToolArgs args(argv, {"--file"});
    std::string text;
    if (const auto path = args.Text("--file")) {
        std::error_code error;
        if (!std::filesystem::exists(*path, error)) throw ToolUsageError("cannot open " + *path);
        text = ToolInput::ReadFile(*path, ToolInput::MaxLevelBytes);
    } else {
        text = ToolInput::Read(io.in, ToolInput::MaxLevelBytes, "standard input");
    }
    LevelEntry level;
    try {
        level = LevelJson::Parse(text);
    } catch (const LevelJsonError& error) {
        throw ToolUsageError(error.what());
    }
    io.out << ResultJson(Solver().Solve(level)) << '\n';
    return 0;
}
