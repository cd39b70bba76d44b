// Solves a level read from a file or standard input and prints the result as one JSON line.
#include "tools/SolveCommand.h"

#include <algorithm>
#include <ostream>
#include <stdexcept>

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
    const auto path = args.Text("--file");
    const std::string source = path ? *path : "standard input";
    // A level that cannot be read or used is the input's fault, not the arguments': status 1.
    const std::string text = path ? ToolInput::ReadFile(*path, ToolInput::MaxLevelBytes)
                                  : ToolInput::Read(io.in, ToolInput::MaxLevelBytes, source);
    LevelEntry level;
    try {
        level = LevelJson::Parse(text);
    } catch (const LevelJsonError& error) {
        throw std::runtime_error(source + ": " + error.what());
    }
    // Nothing to pour is no puzzle: "solved in 0 moves" would hide a broken level file.
    const bool holdsLiquid = std::any_of(level.tubes.begin(), level.tubes.end(), [](auto& tube) {
        return tube.waterData && !tube.waterData->empty();
    });
    if (!holdsLiquid) throw std::runtime_error(source + ": the level holds no liquid to sort");
    io.out << ResultJson(Solver().Solve(level)) << '\n';
    return 0;
}
