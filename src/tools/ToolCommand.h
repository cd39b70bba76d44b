// What one subcommand of watersort-tool is: its name, a usage line and the function that runs it.
#pragma once

#include <iosfwd>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct ToolIo {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

// Bad input from the user: the dispatcher prints the text on one line and exits with status 2.
class ToolUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ToolCommand {
    std::string_view name;
    std::string_view usage;  // arguments after the command name
    std::string_view summary;
    // Arguments after the command name; answers the exit status.
    int (*run)(std::span<const std::string> args, ToolIo& io);
    // What each option does, for `watersort-tool COMMAND --help` and the man page.
    std::string_view help = {};
};

class ToolDispatcher {
public:
    static constexpr int UsageStatus = 2;
    static constexpr int ErrorStatus = 1;

    // Runs the command named by args[0] (the program name is not in args). --help (or
    // `help COMMAND`, `COMMAND --help`) prints the usage and --version the version, status 0.
    static int Run(std::span<const ToolCommand> commands, std::span<const std::string> args,
                   ToolIo& io);
    static void PrintUsage(std::span<const ToolCommand> commands, std::ostream& out);
    static void PrintCommandUsage(const ToolCommand& command, std::ostream& out);
};
