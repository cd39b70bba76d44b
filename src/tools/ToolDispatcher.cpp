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

const ToolCommand* Find(std::span<const ToolCommand> commands, std::string_view name) {
    const auto found = std::find_if(commands.begin(), commands.end(),
                                    [&](const ToolCommand& c) { return c.name == name; });
    return found == commands.end() ? nullptr : &*found;
}

}  // namespace

int ToolDispatcher::Run(std::span<const ToolCommand> commands, std::span<const std::string> args,
                        ToolIo& io) {
    if (!args.empty() && args[0] == "--version") {
        io.out << "watersort-tool " << WS_VERSION << '\n';
        return 0;
    }
    // `help COMMAND` is `COMMAND --help`.
    if (!args.empty() && args[0] == "help") {
        if (args.size() == 1) {
            PrintUsage(commands, io.out);
            return 0;
        }
        const ToolCommand* asked = Find(commands, args[1]);
        if (!asked || args.size() > 2) {
            io.err << "watersort-tool help: no command '" << args[1] << "' (see --help)\n";
            return UsageStatus;
        }
        PrintCommandUsage(*asked, io.out);
        return 0;
    }
    if (AsksForHelp(args)) {
        const ToolCommand* asked = args.empty() ? nullptr : Find(commands, args[0]);
        if (asked)
            PrintCommandUsage(*asked, io.out);
        else
            PrintUsage(commands, io.out);
        return 0;
    }
    if (args.empty()) {
        io.err << "watersort-tool: missing command (see --help)\n";
        return UsageStatus;
    }
    const ToolCommand* command = Find(commands, args[0]);
    if (!command) {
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

// The whole usage, every command's options included: the man page is made from it.
void ToolDispatcher::PrintUsage(std::span<const ToolCommand> commands, std::ostream& out) {
    out << "Usage: watersort-tool COMMAND [OPTION]...\n"
           "The designers' and maintainers' tool of the colour-sorting game: deals, solves and\n"
           "measures levels, shows and converts save files, enciphers configured texts.\n\n"
           "Commands:\n";
    for (const ToolCommand& command : commands) {
        out << "  " << command.name << ' ' << command.usage << "\n      " << command.summary
            << '\n';
    }
    out << "\nOptions:\n"
           "  -h, --help          print this help (COMMAND --help: that command's) and exit\n"
           "  --version           print the version and exit\n"
           "Every option taking a value also takes it as --option=VALUE.\n";
    for (const ToolCommand& command : commands) {
        if (command.help.empty()) continue;
        out << '\n' << command.name << ":\n" << command.help;
    }
    out << "\nExit status: 0 on success, 1 when a file or the data cannot be read or used (one\n"
           "line says why), 2 for bad arguments.\n";
}

void ToolDispatcher::PrintCommandUsage(const ToolCommand& command, std::ostream& out) {
    out << "Usage: watersort-tool " << command.name << ' ' << command.usage << '\n'
        << command.summary << "\n";
    if (!command.help.empty()) out << "\n" << command.help;
}
