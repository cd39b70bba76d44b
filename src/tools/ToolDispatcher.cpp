// Finds the subcommand, turns usage errors into one line on standard error and status 2, and any
// other error into one line and status 1.
#include <algorithm>
#include <exception>
#include <ostream>
#include <string>

#include "tools/ToolCommand.h"

namespace {

std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

bool AsksForHelp(std::span<const std::string> args) {
    return std::any_of(args.begin(), args.end(),
                       [](const std::string& arg) { return arg == "--help" || arg == "-h"; });
}

}  // namespace

int ToolDispatcher::Run(std::span<const ToolCommand> commands, std::span<const std::string> args,
                        ToolIo& io) {
    if (AsksForHelp(args)) {
        PrintUsage(commands, io.out);
        return 0;
    }
    if (args.empty()) {
        io.err << "watersort-tool: missing command (see --help)\n";
        return UsageStatus;
    }
    const auto command = std::find_if(commands.begin(), commands.end(),
                                      [&](const ToolCommand& c) { return c.name == args[0]; });
    if (command == commands.end()) {
        io.err << "watersort-tool: unknown command '" << args[0] << "' (see --help)\n";
        return UsageStatus;
    }
    try {
        return command->run(args.subspan(1), io);
    } catch (const ToolUsageError& error) {
        io.err << "watersort-tool " << command->name << ": " << error.what() << '\n';
        return UsageStatus;
    } catch (const std::exception& error) {
        // Whatever a command did not handle itself: one line, never an abort.
        io.err << "watersort-tool " << command->name << ": " << OneLine(error.what()) << '\n';
        return ErrorStatus;
    } catch (...) {
        io.err << "watersort-tool " << command->name << ": unexpected error\n";
        return ErrorStatus;
    }
}

void ToolDispatcher::PrintUsage(std::span<const ToolCommand> commands, std::ostream& out) {
    out << "usage: watersort-tool <command> [options]\n\ncommands:\n";
    for (const ToolCommand& command : commands) {
        out << "  " << command.name << ' ' << command.usage << "\n      " << command.summary
            << '\n';
    }
}
