// Solves a level read from a file or standard input and prints the result as one JSON line.
#include "tools/SolveCommand.h"

#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tools/LevelJson.h"
#include "tools/ToolArgs.h"

namespace {

std::string ReadAll(std::istream& in) {
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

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
        std::ifstream file(*path, std::ios::binary);
        if (!file) throw ToolUsageError("cannot open " + *path);
        text = ReadAll(file);
    } else {
        text = ReadAll(io.in);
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
