// watersort-tool: the designers' and maintainers' command line; one file per subcommand.
#include <iostream>
#include <string>
#include <vector>

#include "tools/GenerateCommand.h"
#include "tools/LayoutCommand.h"
#include "tools/SaveCommand.h"
#include "tools/SolveCommand.h"
#include "tools/StatsCommand.h"
#include "tools/TextCommand.h"
#include "tools/ToolCommand.h"

namespace {

constexpr ToolCommand Commands[] = {
    {"generate", GenerateCommand::Usage, "deal levels as JSON lines or drawings",
     GenerateCommand::Run, GenerateCommand::Help},
    {"solve", SolveCommand::Usage, "solve one JSON level (standard input by default)",
     SolveCommand::Run, SolveCommand::Help},
    {"stats", StatsCommand::Usage, "attempts, solvability, solution length and timings",
     StatsCommand::Run, StatsCommand::Help},
    {"save", SaveCommand::Usage, "show the player record; decrypt or encrypt save files",
     SaveCommand::Run, SaveCommand::Help},
    {"layout", LayoutCommand::Usage,
     "where the play screen puts the HUD, controls, tubes and banners, as JSON in window pixels",
     LayoutCommand::Run, LayoutCommand::Help},
    {"text", TextCommand::Usage, "encipher or decipher a configured text with the text key",
     TextCommand::Run, TextCommand::Help},
};

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    ToolIo io{std::cin, std::cout, std::cerr};
    return ToolDispatcher::Run(Commands, args, io);
}
