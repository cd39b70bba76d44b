// Prints the layout report of the game's own play screen as one JSON object.
#include "tools/LayoutCommand.h"

#include <charconv>
#include <ostream>
#include <stdexcept>

#include "app/LayoutReport.h"
#include "tools/ToolArgs.h"

// Splits at the first x and reads each side strictly: "390x844" is read from 0 to 3 and from 4 to
// 7.
std::pair<int, int> LayoutCommand::ParseSize(const std::string& text) {
    const auto x = text.find('x');
    // from_chars skips no spaces and accepts no plus sign, and requiring it to stop at the end
    // refuses "844px". An empty side fails as well.
    const auto number = [&](std::size_t from, std::size_t to) {
        int value = 0;
        const char* begin = text.data() + from;
        const char* end = text.data() + to;
        const auto [stop, error] = std::from_chars(begin, end, value);
        if (from == to || error != std::errc() || stop != end || value < LayoutReport::MinSide ||
            value > LayoutReport::MaxSide)
            throw ToolUsageError("--size needs WxH, each " + std::to_string(LayoutReport::MinSide) +
                                 " to " + std::to_string(LayoutReport::MaxSide) + " pixels, not '" +
                                 text + "'");
        return value;
    };
    // The empty range makes number throw the usual error, so the next line never computes with
    // npos.
    if (x == std::string::npos) number(0, 0);
    return {number(0, x), number(x + 1, text.size())};
}

int LayoutCommand::Run(std::span<const std::string> argv, ToolIo& io) {
    const ToolArgs args(argv, {"--tubes", "--size", "--rows-of-level"});
    LayoutReport::Options options;
    // The explicit nullopt means there is no default tube count.
    options.tubes = static_cast<int>(
        args.Integer("--tubes", LayoutReport::MinTubes, LayoutReport::MaxTubes, std::nullopt));
    const auto size = args.Text("--size");
    if (!size) throw ToolUsageError("missing --size");
    std::tie(options.width, options.height) = ParseSize(*size);
    // The default level is whatever Options starts with.
    options.level = static_cast<int>(args.Integer("--rows-of-level", 0, 1'000'000, options.level));
    io.out << LayoutReport::Measure(options).dump() << '\n';
    return 0;
}
